#!/usr/bin/env bash
# scripts/ensure-packages.sh as a user without root rights and with a failing apt-get, through
# stand-ins for id, sudo and apt-get on the PATH.
# Usage: ensure_packages_test.sh SOURCE_DIR WORKDIR
set -euo pipefail
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# stand_ins NAME=BODY...: a PATH of the tools the script needs, with these as shell scripts.
stand_ins() {
  local bin
  bin=$(mktemp -d "$work/bin.XXXX")
  local tool
  for tool in dpkg-query grep mktemp rm tail cat env; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
  done
  local pair
  for pair in "$@"; do
    # A link to the real tool is replaced, never written through.
    rm -f "$bin/${pair%%=*}"
    printf '#!%s\n%s\n' "$BASH" "${pair#*=}" >"$bin/${pair%%=*}"
    chmod +x "$bin/${pair%%=*}"
  done
  echo "$bin"
}

# run PATH PACKAGE...: ensure_packages in a script of its own; sets status and output.
run() {
  local path=$1
  shift
  status=0
  output=$(PATH=$path "$BASH" -c 'source "$0"; ensure_packages "$@"; echo "went on"' \
    "$source_dir/scripts/ensure-packages.sh" "$@" 2>&1) || status=$?
}

user_id='id=echo 1000'
missing=kubrix-no-such-package
expected_line="  apt-get update && apt-get install -y --no-install-recommends $missing"

for case in "no sudo:$(stand_ins "$user_id")" \
  "sudo refused:$(stand_ins "$user_id" 'sudo=echo "Sorry, user may not run sudo" >&2; exit 1')"; do
  run "${case#*:}" bash "$missing"
  [ "$status" -eq 1 ] || fail "${case%%:*}: status $status"
  grep -qxF "$expected_line" <<<"$output" || fail "${case%%:*}: no install line in: $output"
  ! grep -q "went on" <<<"$output" || fail "${case%%:*}: the script went on"
done

# The same package asked for twice is named once.
run "$(stand_ins "$user_id")" "$missing" "$missing"
grep -qxF "$expected_line" <<<"$output" || fail "twice: no install line in: $output"

# Nothing missing: nothing asked, nothing said.
run "$(stand_ins "$user_id")" bash
[ "$status" -eq 0 ] && [ "$output" = "went on" ] || fail "nothing missing: $status, $output"

# apt-get fails after a long output: a short tail and the script ends.
run "$(stand_ins 'id=echo 0' 'apt-get=for ((n = 1; n <= 1200; n++)); do echo "line $n"; done; exit 100')" \
  "$missing"
[ "$status" -eq 1 ] || fail "failing apt-get: status $status"
lines=$(wc -l <<<"$output")
[ "$lines" -le 30 ] || fail "failing apt-get: $lines lines of output"
grep -q "line 1200" <<<"$output" || fail "failing apt-get: its last line is not shown"
# Each script on a machine that has none of its packages, as a user without sudo: one message
# names all that the script would install, the web page's test and npm included, and nothing is
# built. CASE: script, then packages its message must name.
tree=$work/tree
mkdir -p "$tree"
cp -r "$source_dir/scripts" "$tree/"
nothing_installed=$(stand_ins "$user_id" 'dpkg-query=exit 1' \
  "cmake=touch '$work/built'" "emcmake=touch '$work/built'" "nproc=echo 1")
for tool in dirname bash; do
  ln -s "$(command -v "$tool")" "$nothing_installed/$tool"
done
for case in "run:g++ qt6-base-dev libgtest-dev" \
  "test:g++ qt6-charts-dev xvfb lintian file emscripten chromium npm" \
  "package:g++ cmake dpkg-dev file qt6-base-dev" \
  "web:emscripten nodejs chromium" \
  "web-test:emscripten chromium npm g++ qt6-base-dev" \
  "screenshot:g++ qt6-base-dev" \
  "fuzz:clang-14 libclang-rt-14-dev g++"; do
  script=${case%%:*}
  status=0
  output=$(PATH=$nothing_installed "$BASH" "$tree/scripts/$script" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$script: status $status: $output"
  [ "$(grep -c 'packages are missing' <<<"$output")" -eq 1 ] || fail "$script: $output"
  line=$(grep -F '  apt-get update && apt-get install -y --no-install-recommends ' <<<"$output") ||
    fail "$script: no install line in: $output"
  for package in ${case#*:}; do
    grep -qw -- "$package" <<<"$line" || fail "$script: the install line lacks $package: $line"
  done
  [ ! -e "$work/built" ] || fail "$script built before it had its packages"
done
echo "ensure_packages checked"
