#!/usr/bin/env bash
# kubrix-script answers each line as it comes: a program can read the trace of one command
# before it writes the next. Usage: script_over_pipe.sh KUBRIX_SCRIPT
set -euo pipefail
coproc DRIVER { "$1"; }

send() { printf '%s\n' "$1" >&"${DRIVER[1]}"; }
expect() {
  local line
  if ! IFS= read -r -t 10 line <&"${DRIVER[0]}"; then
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
pid=$DRIVER_PID
status=0
wait "$pid" || status=$?
if [[ $status != 2 ]]; then
  echo "exit status $status, not 2" >&2
  exit 1
fi
