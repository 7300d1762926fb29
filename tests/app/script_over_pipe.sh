#!/usr/bin/env bash
# kubrix-script answers each line as it comes: a program can read the trace of one command
# before it writes the next. Usage: script_over_pipe.sh KUBRIX_SCRIPT
set -euo pipefail
coproc DRIVER { "$1"; }
# Bash forgets DRIVER and DRIVER_PID once the driver has ended, which may be before the last
# read: keep copies of its pipes and its PID.
pid=$DRIVER_PID
exec {to_driver}>&"${DRIVER[1]}" {from_driver}<&"${DRIVER[0]}"

send() { printf '%s\n' "$1" >&"$to_driver"; }
expect() {
  local line
  if ! IFS= read -r -t 10 line <&"$from_driver"; then
    echo "no answer beginning with: $1" >&2
    exit 1
  fi
  if [[ $line != "$1"* ]]; then
    echo "expected a line beginning with: $1; got: $line" >&2
    exit 1
  fi
}

send "state"
expect "state level=0 "
expect "cells"
send "bogus"
expect 'error line 2: unknown command "bogus"'
status=0
wait "$pid" || status=$?
if [[ $status != 2 ]]; then
  echo "exit status $status, not 2" >&2
  exit 1
fi
