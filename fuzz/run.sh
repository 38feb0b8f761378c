#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each mode for a bounded time.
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
modes=${FUZZ_MODES:-line grammar practice sheet}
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
status=0
for mode in $modes; do
  corpus=$build/corpus/$mode
  log=$build/$mode.log
  mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
    -artifact_prefix="$findings/$mode-")
  case $mode in
    line) args+=(-max_len=400 -dict=fuzz/line.dict) ;;
    grammar) args+=(-max_len=512) ;;
    practice | sheet) args+=(-max_len=2048) ;;
    *) echo "fuzz: no mode $mode" >&2; exit 2 ;;
  esac
  [ "$jobs" -gt 1 ] && args+=(-fork="$jobs")
  # The mode's known findings, passed over until their fix.
  known=$(awk -F '\t' -v mode="$mode" '$1 == mode { print $2 }' fuzz/known_findings)
  [ -z "$known" ] || echo "fuzz: $mode: passing over the known findings of fuzz/known_findings:" \
    "$(echo "$known" | paste -sd ';' -)"
  echo "fuzz: $mode for ${seconds}s with $jobs job(s), log in $log"
  target=tutor_fuzz_$mode
  case $mode in practice | sheet) target=${mode}_fuzz ;; esac
  # One text a line, after any the caller gave.
  ignore=$(printf '%s\n%s' "${ICHIJI_FUZZ_IGNORE:-}" "$known")
  if ICHIJI_FUZZ_IGNORE=$ignore "$build/fuzz/$target" "${args[@]}" "$corpus" "fuzz/corpus/$mode" >"$log" 2>&1; then
    # One process reports its total at the end; fork mode counts in its status lines.
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -n 1)
    echo "fuzz: $mode: no finding in ${runs:-?} executions ($(ls "$corpus" | wc -l) inputs in" \
      "the corpus${slowest:+, slowest input ${slowest}s})"
  else
    status=1
    echo "fuzz: $mode: FINDING" >&2
    grep -E '^(==== |\|)|ERROR: |SUMMARY: |Test unit written' "$log" >&2 || tail -n 40 "$log" >&2
  fi
done
exit $status
