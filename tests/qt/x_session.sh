# Sourced by the scripts that drive the real program: a private X display with a window manager,
# and the steps a person takes on it.

# require_display_tools: fails with the missing programs' names (scripts/test installs them).
require_display_tools() {
  local tool missing=()
  for tool in Xvfb openbox xdotool xwininfo xclip import convert; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "missing programs: ${missing[*]} (scripts/test installs them)" >&2
  return 1
}

# start_display: Xvfb on a display number it picks itself, with openbox framing the windows.
start_display() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  local n
  for n in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=:$(head -n1 "$fdfile")
  rm -f "$fdfile"
  # Windows mapped before the window manager has finished starting may never be shown.
  local ready
  ready=$(mktemp -u)
  openbox --startup "touch $ready" >/dev/null 2>&1 &
  wm_pid=$!
  for n in $(seq 200); do
    [ -e "$ready" ] && { rm -f "$ready"; return 0; }
    sleep 0.05
  done
  echo "no window manager on $DISPLAY" >&2
  return 1
}

stop_display() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
}

# visible_windows TITLE: the IDs of the visible windows with exactly this title.
visible_windows() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# wait_window TITLE [SECONDS] [EXCEPT_ID]: the first visible window with this title other than
# EXCEPT_ID, once it is there.
wait_window() {
  local title=$1 seconds=${2:-20} except=${3:-} n id
  for n in $(seq $((seconds * 20))); do
    for id in $(visible_windows "$title"); do
      [ "$id" != "$except" ] && { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  echo "no window \"$title\" after ${seconds}s" >&2
  return 1
}

# close_box ID: Enter in a message box, and the box is gone.
close_box() {
  press "$1" Return
  local n
  for n in $(seq 200); do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.02
  done
  echo "the box $1 is still open" >&2
  return 1
}

# box_text ID: what a person gets by pressing Ctrl+C in a message box: its caption and text, once
# the clipboard holds something new (each box of a run reads differently).
box_text() {
  local before text n
  before=$(xclip -o -selection clipboard 2>/dev/null || true)
  xdotool windowactivate --sync "$1" key --clearmodifiers ctrl+c
  for n in $(seq 100); do
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$text" ] && [ "$text" != "$before" ] && break
    sleep 0.02
  done
  echo "$text"
}

# window_hash ID: a digest of what the window shows.
window_hash() {
  import -window "$1" rgb:- 2>/dev/null | md5sum
}

# settled_hash ID: the digest of the window once two looks 0.1 s apart agree, that is once it has
# been painted (at most 5 s).
settled_hash() {
  local previous current n
  current=$(window_hash "$1")
  for n in $(seq 50); do
    sleep 0.1
    previous=$current
    current=$(window_hash "$1")
    [ "$current" = "$previous" ] && break
  done
  echo "$current"
}

# press WINDOW KEY...: the keys, typed into that window.
press() {
  local id=$1
  shift
  xdotool windowactivate --sync "$id" key --clearmodifiers "$@"
}
