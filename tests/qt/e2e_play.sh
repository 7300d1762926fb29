#!/usr/bin/env bash
# Plays the real kubrix program as a person would, on a private X display: a new player logs in,
# answers a whole set by trying the answer buttons from the lowest up (the first problem by
# typing the counts and Enter), and closes the window; then logs in again, from another folder
# with --records, with a wrong and with the right password, and finds the window where it left
# it; its first frame is fitted as later ones, and maximised by the title bar it comes back
# maximised twice. Screenshots of the key steps, and of a failure, go to WORKDIR/shots.
# Usage: e2e_play.sh KUBRIX KUBRIX_SCRIPT WORKDIR
set -euo pipefail
program=$1
script_driver=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
require_display_tools

rm -rf "$work"
mkdir -p "$work/play" "$work/shots" "$work/elsewhere" "$work/config" "$work/layout"
# The display choices and the window's place go to a configuration folder of this run, never to
# the user's own.
export XDG_CONFIG_HOME="$work/config"
# The session plays in Japanese, whatever the machine's language.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
trap stop_display EXIT
start_display

step=0
shot() {
  step=$((step + 1))
  import -window root "$(printf '%s/shots/%02d-%s.png' "$work" "$step" "$1")"
}
fail() {
  shot failure
  echo "FAIL: $*" >&2
  exit 1
}

user=player1
password=hako-pass

# start_kubrix [ARG...]: the program in the records folder, or with the arguments from another.
start_kubrix() {
  if [ $# -eq 0 ]; then
    (cd "$work/play" && exec "$program") &
  else
    (cd "$work/elsewhere" && exec "$program" "$@") &
  fi
  kubrix_pid=$!
}

# close_main ID: the window manager's close key on the main window; the program ends with 0.
close_main() {
  press "$1" alt+F4
  local code=0
  wait "$kubrix_pid" || code=$?
  [ "$code" -eq 0 ] || fail "kubrix ended with $code"
}

# The rows of answer buttons on screen: the bottom row always shows; a row above shows when most
# of its buttons have the same frame as the bottom row's buttons.
visible_rows() {
  local image=$1 rows=1 row column same
  for row in 2 1 0; do
    same=0
    for column in $(seq 0 9); do
      local a b
      a=$(button_strip "$image" $((row * 10 + column)))
      b=$(button_strip "$image" $((30 + column)))
      [ "$a" = "$b" ] && same=$((same + 1))
    done
    [ "$same" -ge 5 ] || break
    rows=$((rows + 1))
  done
  echo "$rows"
}

# Where the answer buttons stand, from the client area's place and size on the screen.
read_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  WIDTH=$(awk '/Width:/ {print $NF}' <<<"$info")
  HEIGHT=$(awk '/Height:/ {print $NF}' <<<"$info")
  # The answer buttons as the game places them at this size, asked of the game itself.
  local places
  places=$(cd "$work/layout" &&
    printf 'reply login cancel\nreply freemode cancel\nstart\nsize %d %d\n' "$WIDTH" "$HEIGHT" |
    "$script_driver" | awk '$1 == "place" && $2 >= 1001 && $2 <= 1040')
  button_left=() button_top=()
  local id x y w h
  while read -r _ id x y w h; do
    button_left[id - 1001]=$x
    button_top[id - 1001]=$y
    button_w=$w
    button_h=$h
  done <<<"$places"
}
button_x() { echo $((X + button_left[$1])); }
button_y() { echo $((Y + button_top[$1])); }
# The top three pixel rows of button k's rectangle in the screenshot, as text.
button_strip() {
  convert "$1" -crop "${button_w}x3+$(button_x "$2")+$(button_y "$2")" +repage -depth 8 rgb:- |
    md5sum
}

# What the pile's part of the window shows: the middle third above the answer rows, which the
# play screen's running time and cues leave alone.
pile_hash() {
  local info w h
  info=$(xwininfo -id "$1")
  w=$(awk '/Width:/ {print $NF}' <<<"$info")
  h=$(awk '/Height:/ {print $NF}' <<<"$info")
  import -window "$1" -crop "$((w / 3))x$((h * 7 / 10))+$((w / 3))+0" rgb:- 2>/dev/null | md5sum
}

# --- First run: a new player, shown how to play before the login.
start_kubrix
help=$(wait_window "遊び方とキー") || fail "no how-to-play box at the first start"
shot how-to-play
text=$(box_text "$help")
grep -q '答えの解説' <<<"$text" && grep -q 'K: 答えの解説' <<<"$text" ||
  fail "the how-to-play box reads: $text"
close_box "$help"
login=$(wait_window "kubrix LOGIN") || fail "no login window"
xdotool windowactivate --sync "$login" type "$user"
xdotool key Tab type "$password"
shot login
xdotool key Return
main=$(wait_window kubrix 20 "$login") || fail "no main window"
# A loaded machine may paint the first frame well after mapping the window, so that two quick
# looks agree on an empty one: the first frame is the look that stays for a while.
shown=$(settled_hash "$main" pile_hash)
for n in $(seq 10); do
  sleep 0.3
  again=$(settled_hash "$main" pile_hash)
  [ "$again" = "$shown" ] && break
  shown=$again
done
shot first-problem
read_geometry "$main"
# The first frame is fitted as every later one: a resize by a pixel and back draws it alike.
xdotool windowsize --sync "$main" $((WIDTH + 1)) "$HEIGHT"
xdotool windowsize --sync "$main" "$WIDTH" "$HEIGHT"
# A loaded machine may repaint late; a pile fitted otherwise never matches.
for n in $(seq 10); do
  [ "$(settled_hash "$main" pile_hash)" = "$shown" ] && break
  [ "$n" -lt 10 ] || fail "the first frame is fitted otherwise"
done
import -window root "$work/panel.png"
rows=$(visible_rows "$work/panel.png")
lowest=$((40 - 10 * rows))
echo "answer buttons on screen: $((rows * 10))"

# A click is a miss when the miss box shows, the end of the set when the result box shows, and a
# right answer when the window shows a new pile instead (or, should the new pile look like the
# old one, when nothing shows for 5 s).
k=$lowest
result=
# The first problem is answered from the keyboard: the count typed, then Enter. At level 1 the
# lowest button shows 1.
keyboard=1
for attempt in $(seq 400); do
  if [ -n "$keyboard" ]; then
    # shellcheck disable=SC2046 # one key a digit
    press "$main" $(grep -o . <<<"$((k - lowest + 1))") Return
  else
    xdotool mousemove "$(($(button_x $k) + button_w / 2))" "$(($(button_y $k) + button_h / 2))" \
      click 1
  fi
  box=
  changed=
  deadline=$((${EPOCHREALTIME/[.,]/} + 5000000))
  while [ "${EPOCHREALTIME/[.,]/}" -lt "$deadline" ]; do
    box=$(visible_windows miss | head -n1)
    [ -n "$box" ] && break
    for id in $(visible_windows kubrix); do
      [ "$id" != "$main" ] && result=$id
    done
    [ -n "$result" ] && break
    # One more look for a box, which may be what changed the window.
    [ -n "$changed" ] && break
    [ "$(pile_hash "$main")" != "$shown" ] && changed=1
  done
  if [ -n "$result" ]; then
    break
  elif [ -n "$box" ]; then
    close_box "$box"
    k=$((k + 1))
    [ "$k" -le 39 ] || k=$lowest
  else
    [ -n "$keyboard" ] && echo "answered $((k - lowest + 1)) from the keyboard"
    keyboard=
    k=$lowest
  fi
  shown=$(settled_hash "$main" pile_hash)
done
[ -n "$result" ] || fail "no set result after 400 clicks"
shot set-result
text=$(box_text "$result")
echo "$text"
grep -q '問で' <<<"$text" || fail "the result box reads: $text"
close_box "$result"
shot after-set
# The desktop matches the window to its menu entry (StartupWMClass=kubrix).
xprop -id "$main" WM_CLASS | grep -q '"kubrix", "kubrix"' ||
  fail "the window's class is $(xprop -id "$main" WM_CLASS)"
# Somewhere the window manager would not place it by itself, for the next run to find.
xdotool windowsize --sync "$main" 640 480 windowmove --sync "$main" 333 222
sleep 0.3
read_geometry "$main"
left_at="$X $Y $WIDTH $HEIGHT"
close_main "$main"
[ -f "$work/play/$user.box" ] || fail "no record file"
lines=$(wc -l <"$work/play/$user.box")
[ "$lines" -eq 15 ] || fail "the record file has $lines lines"

# --- Second run: a wrong password, then the right one.
start_kubrix --records "$work/play"
login=$(wait_window "kubrix LOGIN") || fail "no login window"
xdotool windowactivate --sync "$login" type "$user"
xdotool key Tab type "wrong"
xdotool key Return
error=$(wait_window error) || fail "no error window"
shot wrong-password
text=$(box_text "$error")
echo "$text"
grep -q 'パスワードが違う' <<<"$text" || fail "the error box reads: $text"
close_box "$error"
xdotool windowactivate --sync "$login" key --clearmodifiers ctrl+a type "$password"
xdotool key Return
status=$(wait_window status) || fail "no status window"
shot status
text=$(box_text "$status")
echo "$text"
grep -q 'ログイン回数： 2' <<<"$text" || fail "the status box reads: $text"
close_box "$status"
main=$(wait_window kubrix 20 "$login") || fail "no main window"
settled_hash "$main" pile_hash >/dev/null
shot second-run
read_geometry "$main"
[ "$X $Y $WIDTH $HEIGHT" = "$left_at" ] ||
  fail "the window came back at $X $Y $WIDTH $HEIGHT, it was left at $left_at"
# The window manager cannot drag the outer window below 494 x 396.
before="$WIDTH x $HEIGHT"
xdotool windowsize "$main" 100 100
for n in $(seq 250); do
  read_geometry "$main"
  [ "$WIDTH x $HEIGHT" != "$before" ] && break
  sleep 0.02
done
read -r left right top bottom < <(xprop -id "$main" _NET_FRAME_EXTENTS | tr -d ',' |
  awk '{print $3, $4, $5, $6}')
outer="$((WIDTH + left + right)) x $((HEIGHT + top + bottom))"
echo "smallest client area: $WIDTH x $HEIGHT"
settled_hash "$main" pile_hash >/dev/null
shot smallest
[ "$outer" = "494 x 396" ] || fail "the smallest outer window is $outer"
close_main "$main"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "--records left files in the current folder"

# --- Free mode with the largest piles at the smallest size: K shows the explanation, with the
# red mark of the column nearest the player; how to play stays away after the first start.
start_kubrix
login=$(wait_window "kubrix LOGIN") || fail "no login window"
[ -z "$(visible_windows "遊び方とキー")" ] || fail "how to play shows again"
press "$login" Escape
free=$(wait_window "フリーモードで起動します") || fail "no free-mode dialog"
xdotool windowactivate --sync "$free" key --clearmodifiers ctrl+a type 300
press "$free" Return
main=$(wait_window kubrix 20 "$login") || fail "no main window"
xdotool windowsize "$main" 100 100
settled_hash "$main" >/dev/null
press "$main" k
settled_hash "$main" >/dev/null
red=$(import -window "$main" png:- 2>/dev/null | convert png:- -fill black +opaque 'rgb(220,0,0)' \
  -fill white -opaque 'rgb(220,0,0)' -format '%[fx:int(mean*w*h+0.5)]' info:)
shot explanation-smallest
[ "${red:-0}" -gt 10 ] || fail "the explanation shows no mark ($red red pixels)"
close_main "$main"

# --- Maximised by the title bar (a double click, as openbox's default binds it), then two more
# starts without a record: maximised each time, and the place it goes back to stays.
maximized() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
# start_unrecorded: the login and the free-mode dialog cancelled; sets main.
start_unrecorded() {
  start_kubrix
  login=$(wait_window "kubrix LOGIN") || fail "no login window"
  press "$login" Escape
  local free
  free=$(wait_window "フリーモードで起動します") || fail "no free-mode dialog"
  press "$free" Escape
  main=$(wait_window kubrix 20 "$login") || fail "no main window"
}
# Kept with its client area at the screen's top edge, the window comes back with its title bar
# on the screen.
sed -i -e 's/^x=.*/x=0/' -e 's/^y=.*/y=0/' "$work/config/kubrix/kubrix.conf"
start_unrecorded
settled_hash "$main" pile_hash >/dev/null
read_geometry "$main"
normal_at="$X $Y $WIDTH $HEIGHT"
read -r left right top bottom < <(xprop -id "$main" _NET_FRAME_EXTENTS | tr -d ',' |
  awk '{print $3, $4, $5, $6}')
[ $((Y - top)) -ge 0 ] && [ $((X - left)) -ge 0 ] ||
  fail "the frame stands at $((X - left)),$((Y - top)), off the screen"
title_top=$(($(xprop -id "$main" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $5}') / 2))
xdotool mousemove $((X + WIDTH / 2)) $((Y - title_top)) click --repeat 2 --delay 80 1
for n in $(seq 100); do
  maximized "$main" && break
  sleep 0.05
done
maximized "$main" || fail "the title bar's double click did not maximise the window"
sleep 0.5
close_main "$main"
for restart in 1 2; do
  start_unrecorded
  for n in $(seq 100); do
    maximized "$main" && break
    sleep 0.05
  done
  maximized "$main" || fail "restart $restart: the window is not maximised"
  settled_hash "$main" pile_hash >/dev/null
  shot "maximised-restart-$restart"
  close_main "$main"
done
grep -q '^maximized=true' "$work/config/kubrix/kubrix.conf" || fail "maximised is not kept"
for key in x y width height; do
  value=$(awk -F= -v key="$key" '$1 == key {print $2}' "$work/config/kubrix/kubrix.conf")
  [ "${value:--1}" -ge 0 ] || fail "the kept $key is '$value'"
done
kept=
for key in x y width height; do
  kept+="$(awk -F= -v key="$key" '$1 == key {print $2}' "$work/config/kubrix/kubrix.conf") "
done
[ "$kept" = "$normal_at " ] || fail "the normal place $normal_at was kept as $kept"
echo "played a set and logged in again"
