#!/usr/bin/env bash
# Counts with callgrind the instructions of one iteration of cases of qt_paint_benchmark, beside
# one fill of the whole frame, and prints each case's count and its ratio to the fill. With
# --max-ratio R it fails when a case costs more than R fills: a paint path that repaints more
# than it should shows there, whatever the machine's load. Exits 77 (skipped) without valgrind.
# Usage: paint_instructions.sh BENCHMARK [--max-ratio R] [--iterations N] CASE...
#   CASE: a benchmark name, e.g. BM_ClickToNextFrame/10/10 or BM_RepaintPile/45/45/sharp.
set -euo pipefail
benchmark=$(realpath "$1")
shift
max_ratio=
iterations=3
cases=()
while (($#)); do
  case $1 in
    --max-ratio) max_ratio=$2; shift 2 ;;
    --iterations) iterations=$2; shift 2 ;;
    *) cases+=("$1"); shift ;;
  esac
done
if ! command -v valgrind >/dev/null; then
  echo "skipped: valgrind is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# count NAME FUNCTION: instructions of one iteration of case NAME, whose iterations run in
# FUNCTION.
count() {
  local name=$1 function=$2 out="$work/callgrind.out"
  rm -f "$out"
  KUBRIX_BENCHMARK_ITERATIONS=$iterations QT_QPA_PLATFORM=offscreen \
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="*${function}*" \
    "$benchmark" --benchmark_filter="^${name}(/iterations:[0-9]+)?\$" >"$work/log" 2>&1 ||
    { cat "$work/log"; echo "failed: $name"; exit 1; }
  if ! grep -q "^${name}" "$work/log" || grep -q 'ERROR OCCURRED' "$work/log"; then
    cat "$work/log"
    echo "failed: $name"
    exit 1
  fi
  local total
  total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p; s/^summary: *\([0-9]*\).*/\1/p' "$out" | head -1)
  echo $((total / iterations))
}

function_of() {
  case $1 in
    BM_FillFullFrame*) echo FillOnce ;;
    BM_RepaintPile/*) echo RepaintOnce ;;
    BM_ClickToNextFrame/* | BM_ClickToNextFrame4K/*) echo ClickOnce ;;
    *) echo "unknown case $1" >&2; exit 2 ;;
  esac
}

fill=$(count BM_FillFullFrame FillOnce)
printf '%-34s %12d instructions\n' BM_FillFullFrame "$fill"
failed=0
for name in "${cases[@]}"; do
  n=$(count "$name" "$(function_of "$name")")
  ratio=$(awk -v n="$n" -v f="$fill" 'BEGIN { printf "%.2f", n / f }')
  verdict=
  if [[ -n $max_ratio ]] && awk -v r="$ratio" -v m="$max_ratio" 'BEGIN { exit !(r > m) }'; then
    verdict="  more than $max_ratio fills"
    failed=1
  fi
  printf '%-34s %12d instructions %6s x the fill%s\n' "$name" "$n" "$ratio" "$verdict"
done
exit $failed
