#!/usr/bin/env bash
# Measures the real program from outside, on a private X display with a window manager:
# - start-up: from starting the process to the login dialog on screen, and to the main window on
#   screen, the login and the free-mode dialog being cancelled with Escape as soon as they show
#   (the time from a dialog on screen to its key sent is the driver's, and is reported apart);
#   median of RUNS;
# - the same start-up of a bare Qt program that shows one small dialog, as the yardstick, when
#   BARE_DIALOG is given (tests/qt/bare_qt_dialog of the build);
# - memory: the peak resident size (/usr/bin/time -v) of the sessions of the end-to-end play.
# A window counts as on screen when it is mapped; Qt paints it on the expose that follows.
# Usage: desktop_benchmarks.sh KUBRIX [RUNS] [BARE_DIALOG]
set -euo pipefail
program=$(realpath "$1")
runs=${2:-15}
bare=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
require_display_tools
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
start_display

# now_us: microseconds of the wall clock, without starting a process.
now_us() {
  local t=${EPOCHREALTIME/[.,]/}
  echo "$t"
}

# wait_fast TITLE: polls as fast as xdotool answers; prints the window ID.
wait_fast() {
  local id
  while true; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
  done
}

median() {
  sort -n | awk '{a[NR] = $1} END {m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2;
    printf "%.1f ms (min %.1f, max %.1f, %d runs)\n", m / 1000, a[1] / 1000, a[NR] / 1000, NR}'
}

: >"$work/login.txt"
: >"$work/main.txt"
: >"$work/main-raw.txt"
: >"$work/bare.txt"
for run in $(seq "$runs"); do
  mkdir -p "$work/run$run"
  cd "$work/run$run"
  start=$(now_us)
  "$program" &
  pid=$!
  login=$(wait_fast "kubrix LOGIN")
  shown=$(now_us)
  echo $((shown - start)) >>"$work/login.txt"
  press "$login" Escape
  keyed=$(now_us)
  free=$(wait_fast "フリーモードで起動します")
  dialogs=$((keyed - shown))
  shown=$(now_us)
  press "$free" Escape
  keyed=$(now_us)
  main=$(wait_fast kubrix)
  dialogs=$((dialogs + keyed - shown))
  now=$(now_us)
  echo $((now - start)) >>"$work/main-raw.txt"
  echo $((now - start - dialogs)) >>"$work/main.txt"
  press "$main" alt+F4
  wait "$pid" || true
  # The yardstick runs between the game's runs, so that both see the same load.
  if [ -n "$bare" ]; then
    start=$(now_us)
    "$bare" &
    pid=$!
    dialog=$(wait_fast "bare Qt dialog")
    shown=$(now_us)
    echo $((shown - start)) >>"$work/bare.txt"
    press "$dialog" Escape
    wait "$pid" || true
  fi
done
echo "start to login dialog on screen: $(median <"$work/login.txt")"
[ -n "$bare" ] && echo "start to the bare Qt dialog on screen: $(median <"$work/bare.txt")"
echo "start to main window on screen, less the time the two dialogs waited for their key: \
$(median <"$work/main.txt")"
echo "start to main window on screen, as measured: $(median <"$work/main-raw.txt")"

# Memory: the end-to-end play, each session under /usr/bin/time.
cat >"$work/timed" <<WRAP
#!/usr/bin/env bash
exec /usr/bin/time -v -o "$work/time.\$\$.txt" "$program" "\$@"
WRAP
chmod +x "$work/timed"
stop_display
# The game's layout comes from the script driver of the same build.
driver=$(realpath "$(dirname "$program")/../../app/kubrix-script")
bash "$here/e2e_play.sh" "$work/timed" "$driver" "$work/e2e" >/dev/null 2>&1
for f in "$work"/time.*.txt; do
  awk '/Maximum resident set size/ {printf "peak memory of a played session: %.1f MB\n", $NF / 1024}' "$f"
done
