#!/usr/bin/env bash
# Counts the instructions two release builds of the tutor run (callgrind's Ir total), less
# those of a start-up on empty input: per equation on the mix (gen_equations 2000 20260101)
# and on the road (2(5x/3-6)=3-(5-4x) 2000 times), and per line of input in practice mode
# on the mistake and step tables (-p --seed 3). Prints each pair and NEW/OLD.
#   bench/instructions.sh OLD_BINARY NEW_BINARY
# Environment: GEN_EQUATIONS (the generator, default build/test/tools/gen_equations, else
# build/bench/tools/gen_equations).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ]; then
  echo "usage: bench/instructions.sh OLD_BINARY NEW_BINARY" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
command -v valgrind >/dev/null || {
  echo "bench/instructions.sh: valgrind is needed (apt-get install valgrind)" >&2
  exit 1
}
gen=${GEN_EQUATIONS:-}
if [ -z "$gen" ]; then
  for candidate in build/test/tools/gen_equations build/bench/tools/gen_equations; do
    if [ -x "$candidate" ]; then
      gen=$candidate
      break
    fi
  done
fi
[ -n "$gen" ] && [ -x "$gen" ] || {
  echo "bench/instructions.sh: no gen_equations: build the test or bench preset, or set GEN_EQUATIONS" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" 2000 20260101 >"$work/mix.txt"
yes '2(5x/3-6)=3-(5-4x)' | head -n 2000 >"$work/road.txt" || true
: >"$work/empty.txt"

# instructions BINARY INPUT [ARG]...: the Ir total of one run through a pipe.
instructions() {
  local bin=$1 input=$2
  shift 2
  NO_COLOR= TERM=dumb valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$bin" "$@" <"$input" >/dev/null 2>"$work/log" || true
  awk '/^(summary|totals):/ { print $2; exit }' "$work/out"
}

# compare NAME UNIT INPUT UNITS [ARG]...: instructions per unit of both binaries, less a
# start-up with the same arguments on empty input.
compare() {
  local name=$1 unit=$2 input=$3 units=$4
  shift 4
  local per=()
  for bin in "$old" "$new"; do
    local run start
    run=$(instructions "$bin" "$input" "$@")
    start=$(instructions "$bin" "$work/empty.txt" "$@")
    per+=("$(awk -v r="$run" -v s="$start" -v n="$units" 'BEGIN { printf "%.1f", (r - s) / n }')")
  done
  awk -v name="$name" -v unit="$unit" -v a="${per[0]}" -v b="${per[1]}" \
    'BEGIN { printf "%-32s %12s %12s   %.4f  (instructions per %s)\n", name, a, b, b / a, unit }'
}

printf '%-32s %12s %12s   %s\n' "case" "old" "new" "new/old"
compare "the mix (2000)" equation "$work/mix.txt" 2000
compare "the road (2000)" equation "$work/road.txt" 2000
for table in mistakes steps; do
  input=tests/golden/practice_$table.txt
  compare "practice: $table" "line of input" "$input" "$(wc -l <"$input")" -p --seed 3
done
