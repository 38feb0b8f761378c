#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs the modes side by side, each for
# a bounded time.
#   FUZZ_SECONDS  seconds per mode (default 60)
#   FUZZ_JOBS     parallel workers per mode (default 1; more uses libFuzzer's fork mode)
#   FUZZ_MODES    the modes to run (default "line grammar practice sheet"): line and grammar
#                 type one line at the tutor, practice an equation and its lines of working,
#                 sheet a teacher's file of equations
# The corpus grows in build/fuzz/corpus/MODE (kept between runs) from the seeds in
# fuzz/corpus/MODE; a finding is written to fuzz/findings/MODE-*. Exits 1 on any finding but
# those listed in fuzz/known_findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
read -ra modes <<<"${FUZZ_MODES:-line grammar practice sheet}"
build=build/fuzz
findings=fuzz/findings

# The fuzzer needs clang with its sanitizer and libFuzzer runtimes, besides the build's own
# packages.
tools/ensure-deps
if ! command -v clang++ >/dev/null ||
  ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "installing missing packages: clang libclang-rt-dev" >&2
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang libclang-rt-dev >/dev/null
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DICHIJI_FUZZ=ON \
  -DICHIJI_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" >/dev/null
cmake --build "$build" --target tutor_fuzz_line tutor_fuzz_grammar practice_fuzz sheet_fuzz

mkdir -p "$findings"
# run_mode MODE: one mode for the time given, its log in $build/MODE.log; prints what it
# found and returns 1 on a finding.
run_mode() {
  local mode=$1
  local corpus=$build/corpus/$mode log=$build/$mode.log target=tutor_fuzz_$mode
  mkdir -p "$corpus"
  local args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
    -artifact_prefix="$findings/$mode-")
  case $mode in
    line) args+=(-max_len=400 -dict=fuzz/line.dict) ;;
    grammar) args+=(-max_len=512) ;;
    practice | sheet) args+=(-max_len=2048) target=${mode}_fuzz ;;
  esac
  [ "$jobs" -gt 1 ] && args+=(-fork="$jobs")
  # The mode's known findings, passed over until their fix, after any the caller gave:
  # one text a line.
  local known
  known=$(awk -F '\t' -v mode="$mode" '$1 == mode { print $2 }' fuzz/known_findings)
  [ -z "$known" ] || echo "fuzz: $mode: passing over the known findings of fuzz/known_findings:" \
    "$(echo "$known" | paste -sd ';' -)"
  if ICHIJI_FUZZ_IGNORE=$(printf '%s\n%s' "${ICHIJI_FUZZ_IGNORE:-}" "$known") \
    "$build/fuzz/$target" "${args[@]}" "$corpus" "fuzz/corpus/$mode" >"$log" 2>&1; then
    # One process reports its total at the end; fork mode counts in its status lines.
    local runs slowest
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -n 1)
    echo "fuzz: $mode: no finding in ${runs:-?} executions ($(ls "$corpus" | wc -l) inputs in" \
      "the corpus${slowest:+, slowest input ${slowest}s})"
    return 0
  fi
  echo "fuzz: $mode: FINDING (log in $log)"
  grep -E '^(==== |\|)|ERROR: |SUMMARY: |Test unit written' "$log" || tail -n 40 "$log"
  return 1
}

for mode in "${modes[@]}"; do
  case $mode in
    line | grammar | practice | sheet) ;;
    *) echo "fuzz: no mode $mode" >&2; exit 2 ;;
  esac
done
# The modes side by side, each reporting once all have ended.
echo "fuzz: ${modes[*]} for ${seconds}s each, side by side, with $jobs job(s) each"
pids=()
for mode in "${modes[@]}"; do
  run_mode "$mode" >"$build/$mode.result" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!modes[@]}"; do
  if wait "${pids[$i]}"; then
    cat "$build/${modes[$i]}.result"
  else
    status=1
    cat "$build/${modes[$i]}.result" >&2
  fi
done
exit $status
