#!/usr/bin/env bash
# Plays the real kubrix program as a person would, on a private X display: a new player logs in,
# answers a whole set by trying the answer buttons from the lowest up, and closes the window; then
# logs in again with a wrong and with the right password. Screenshots of the key steps, and of a
# failure, go to WORKDIR/shots.
# Usage: e2e_play.sh KUBRIX WORKDIR
set -euo pipefail
program=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
require_display_tools

rm -rf "$work"
mkdir -p "$work/play" "$work/shots"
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

start_kubrix() {
  (cd "$work/play" && exec "$program") &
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

# Where the answer buttons stand, from the client area's place and size on the screen (the
# game's own layout rule).
read_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  WIDTH=$(awk '/Width:/ {print $NF}' <<<"$info")
  HEIGHT=$(awk '/Height:/ {print $NF}' <<<"$info")
  band=$((3 * HEIGHT / 10))
  row_pitch=$((band >> 2))
  column_pitch=$(((WIDTH - 10) / 10))
  button_w=$((column_pitch - 4))
  button_h=$((row_pitch - 4))
  panel_top=$((HEIGHT - band))
}
button_x() { echo $((X + 10 + ($1 % 10) * column_pitch)); }
button_y() { echo $((Y + panel_top + ($1 / 10) * row_pitch)); }
# The top three pixel rows of button k's rectangle in the screenshot, as text.
button_strip() {
  convert "$1" -crop "${button_w}x3+$(button_x "$2")+$(button_y "$2")" +repage -depth 8 rgb:- |
    md5sum
}

# --- First run: a new player.
start_kubrix
login=$(wait_window "kubrix LOGIN") || fail "no login window"
xdotool windowactivate --sync "$login" type "$user"
xdotool key Tab type "$password"
shot login
xdotool key Return
main=$(wait_window kubrix 20 "$login") || fail "no main window"
shown=$(settled_hash "$main")
shot first-problem
read_geometry "$main"
import -window root "$work/panel.png"
rows=$(visible_rows "$work/panel.png")
lowest=$((40 - 10 * rows))
echo "answer buttons on screen: $((rows * 10))"

# A click is a miss when the miss box shows, the end of the set when the result box shows, and a
# right answer when the window shows a new pile instead (or, should the new pile look like the
# old one, when nothing shows for 5 s).
k=$lowest
result=
for attempt in $(seq 400); do
  xdotool mousemove "$(($(button_x $k) + button_w / 2))" "$(($(button_y $k) + button_h / 2))" \
    click 1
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
    [ "$(window_hash "$main")" != "$shown" ] && changed=1
  done
  if [ -n "$result" ]; then
    break
  elif [ -n "$box" ]; then
    close_box "$box"
    k=$((k + 1))
    [ "$k" -le 39 ] || k=$lowest
  else
    k=$lowest
  fi
  shown=$(settled_hash "$main")
done
[ -n "$result" ] || fail "no set result after 400 clicks"
shot set-result
text=$(box_text "$result")
echo "$text"
grep -q '問で' <<<"$text" || fail "the result box reads: $text"
close_box "$result"
shot after-set
close_main "$main"
[ -f "$work/play/$user.box" ] || fail "no record file"
lines=$(wc -l <"$work/play/$user.box")
[ "$lines" -eq 15 ] || fail "the record file has $lines lines"

# --- Second run: a wrong password, then the right one.
start_kubrix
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
settled_hash "$main" >/dev/null
shot second-run
# The window manager cannot drag the outer window below 494 x 396.
read_geometry "$main"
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
settled_hash "$main" >/dev/null
shot smallest
[ "$outer" = "494 x 396" ] || fail "the smallest outer window is $outer"
close_main "$main"
echo "played a set and logged in again"
