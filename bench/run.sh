#!/usr/bin/env bash
# Builds the bench and release presets, runs the benchmarks and the whole-process checks
# (throughput and peak memory through a pipe, start-up against /bin/true), prints a
# summary and exits non-zero when a target is missed.
#
# Environment: BENCH_CORE (core the benchmarks are pinned to, default 2), BENCH_SEED
# (generator seed, default 20260101), BENCH_QUICK=1 (fewer repetitions, for a first look),
# BENCH_AGAINST=COMMIT (also build that commit in a temporary folder, check that it writes
# the same bytes, and time both binaries side by side, alternating, for the ratios),
# BENCH_SAME_AS=COMMIT (compare the bytes with this commit instead), BENCH_PAIRS (the
# alternating pairs side by side, default that of the pipe runs).
set -euo pipefail

cd "$(dirname "$0")/.."
root=$(pwd)

# Targets.
readonly road_max_ns=5000            # one equation (the road), median, one core
readonly reduce_max_factor=8         # slowest large reduceFraction over slowest small one
readonly min_equations_per_s=200000  # whole process through a pipe, N = 100,000
readonly max_rss_kib=8192            # peak memory, at N = 1,000 and N = 100,000
readonly rss_same_kib=256            # "the same": the two median peaks differ by at most this
readonly max_startup_ratio=3         # start-up against /bin/true
readonly min_speedup=0.95            # throughput against BENCH_AGAINST, the mix and the road: not slower
readonly practice_max_us=1000        # practice: the slowest line of working judged, generated set

core=${BENCH_CORE:-2}
seed=${BENCH_SEED:-20260101}
if [ "${BENCH_QUICK:-0}" = 1 ]; then
  repetitions=3 min_time=0.05 pipe_runs=2 startup_runs=60
else
  repetitions=10 min_time=0.2 pipe_runs=5 startup_runs=400
fi

jobs=$(nproc)
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null

bin=$root/build/release/src/ichiji
tools=$root/build/bench/bench
results=$root/build/bench/results
mkdir -p "$results"

failures=()
summary=()
# record NAME FIGURE TARGET OK(0/1)
record() {
  local status=ok
  if [ "$4" != 1 ]; then
    status=MISSED
    failures+=("$1")
  fi
  summary+=("$(printf '%-46s %-27s %-18s %s' "$1" "$2" "$3" "$status")")
}

echo "== every case once, its output checked"
checked=1
"$tools/pipeline_bench" --check || checked=0
"$tools/practice_bench" --check || checked=0
record "benchmark cases, each output as expected" "$([ $checked = 1 ] && echo yes || echo NO)" \
  "--check" "$checked"

# The median real time in ns of a benchmark from the CSV of an aggregated run, or
# nothing when it was skipped with an error.
median_ns() {
  awk -F, -v name="\"$2_median\"" '
    $1 == name && $9 != "true" {
      t = $3; u = $5
      if (u == "us") t *= 1e3; else if (u == "ms") t *= 1e6; else if (u == "s") t *= 1e9
      printf "%.1f\n", t
    }' "$1"
}

gbench() {
  local filter=$1 out=$2 limit=$3
  timeout "$limit" taskset -c "$core" "$tools/pipeline_bench" \
    --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
    --benchmark_min_time="$min_time" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=csv 2>&1 |
    grep -E '^(equation|terms|reduce)/.*_median|ERROR|error' || true
}

echo "== one equation through the whole pipeline (pinned to core $core)"
gbench '^equation/' "$results/equation.csv" 600
road=$(median_ns "$results/equation.csv" equation/road)
if [ -n "$road" ]; then
  record "one equation, the road (median)" "$(awk -v t="$road" 'BEGIN{printf "%.2f us", t/1e3}')" \
    "< 5 us" "$(awk -v t="$road" -v m="$road_max_ns" 'BEGIN{print (t < m) ? 1 : 0}')"
else
  record "one equation, the road (median)" "no result" "< 5 us" 0
fi
for name in short road eleven_terms approximation large_numbers; do
  t=$(median_ns "$results/equation.csv" "equation/$name")
  [ -n "$t" ] || record "equation/$name" "skipped (wrong output)" "runs" 0
done

echo "== one equation by its number of terms (pinned to core $core)"
gbench '^terms/' "$results/terms.csv" 900
# Growth no worse than linear: from 2 to 11 terms the cost grows at most 11/2 times, with a
# quarter more for noise. A family over that is measured once more, at 2 and 11 terms only:
# a busy core can hold up one run's repetitions of a size, while a real growth shows twice.
within_linear() { awk -v g="$1" 'BEGIN{print (g <= 6.9) ? 1 : 0}'; }
for family in plain groups denominators both; do
  t2=$(median_ns "$results/terms.csv" "terms/$family/2")
  t11=$(median_ns "$results/terms.csv" "terms/$family/11")
  if [ -n "$t2" ] && [ -n "$t11" ]; then
    growth=$(awk -v a="$t11" -v b="$t2" 'BEGIN{printf "%.1f", a/b}')
    look=""
    if [ "$(within_linear "$growth")" = 0 ]; then
      again="$results/terms-$family-again.csv"
      gbench "^terms/$family/(2|11)\$" "$again" 300 >/dev/null
      a2=$(median_ns "$again" "terms/$family/2")
      a11=$(median_ns "$again" "terms/$family/11")
      if [ -n "$a2" ] && [ -n "$a11" ]; then
        look=", first ${growth}x"
        t2=$a2 t11=$a11
        growth=$(awk -v a="$t11" -v b="$t2" 'BEGIN{printf "%.1f", a/b}')
      fi
    fi
    record "terms/$family, 11 terms over 2" "${growth}x ($t11/$t2 ns$look)" "<= 6.9x (linear)" \
      "$(within_linear "$growth")"
  else
    record "terms/$family, 11 terms over 2" "no result" "<= 6.9x (linear)" 0
  fi
done

echo "== reduceFraction on small and large whole values"
gbench '^reduce/' "$results/reduce.csv" 300
small_max=0 large_max=0 complete=1
for name in $("$tools/pipeline_bench" --benchmark_list_tests=true --benchmark_filter='^reduce/'); do
  t=$(median_ns "$results/reduce.csv" "$name")
  if [ -z "$t" ]; then
    echo "$name: no result (wrong pair, or it did not finish in time)"
    complete=0
    continue
  fi
  case $name in
    reduce/small/*) small_max=$(awk -v a="$small_max" -v b="$t" 'BEGIN{print (b > a) ? b : a}') ;;
    reduce/large/*) large_max=$(awk -v a="$large_max" -v b="$t" 'BEGIN{print (b > a) ? b : a}') ;;
  esac
done
large_count=$(grep -c '"reduce/large/.*_median"' "$results/reduce.csv" 2>/dev/null || true)
if [ "$complete" = 1 ] && [ "${large_count:-0}" -gt 0 ] && [ "$small_max" != 0 ]; then
  factor=$(awk -v l="$large_max" -v s="$small_max" 'BEGIN{printf "%.1f", l/s}')
  record "reduceFraction, slowest large / slowest small" \
    "${factor}x (${large_max}/${small_max} ns)" "<= ${reduce_max_factor}x" \
    "$(awk -v f="$factor" -v m="$reduce_max_factor" 'BEGIN{print (f <= m) ? 1 : 0}')"
else
  record "reduceFraction, slowest large / slowest small" "incomplete or timed out" \
    "<= ${reduce_max_factor}x" 0
fi

echo "== practice: judging a line of working (pinned to core $core)"
# The generated set on its own: a CSV holds only runs with the same counters.
for filter in '^judge/' '^generated$'; do
  timeout 300 taskset -c "$core" "$tools/practice_bench" --benchmark_filter="$filter" \
    --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/practice.csv" --benchmark_out_format=csv 2>&1 |
    grep -E '_median|ERROR|error' || true
done
# The generated set's counters, from the median row: microseconds per line, slowest line.
read -r per_line slowest < <(awk -F, '
  $1 == "name" { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i } }
  $1 == "\"generated_median\"" { printf "%.1f %.1f\n", $col["per_line"] * 1e6, $col["slowest_us"] }
' "$results/practice.csv" 2>/dev/null) || true
if [ -n "${slowest:-}" ]; then
  record "practice, slowest generated line (per line)" "$slowest us ($per_line us)" \
    "< $practice_max_us us" "$(awk -v t="$slowest" -v m="$practice_max_us" 'BEGIN{print (t < m) ? 1 : 0}')"
else
  record "practice, slowest generated line (per line)" "no result" "< $practice_max_us us" 0
fi

echo "== whole process through a pipe"
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
# pipe_check NAME N INPUT: pipes INPUT (N lines, every one an equation the tutor accepts)
# through the release binary, its output through a second pipe; prints "EQUATIONS_PER_S
# PEAK_KIB", the medians over the runs.
pipe_check() {
  local name=$1 n=$2 input=$3
  local rates=() peaks=()
  for _ in $(seq "$pipe_runs"); do
    local start end count
    start=$(date +%s%N)
    count=$(cat "$input" | /usr/bin/time -v -o "$results/time_$name.txt" "$bin" |
            grep -c '^一 次 方 程 式')
    end=$(date +%s%N)
    if [ "$count" != "$n" ]; then
      echo "$name: only $count of $n equations were solved" >&2
      return 1
    fi
    peaks+=("$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' \
               "$results/time_$name.txt")")
    rates+=("$(awk -v n="$n" -v ns=$((end - start)) 'BEGIN{printf "%.0f", n / (ns / 1e9)}')")
  done
  echo "$(printf '%s\n' "${rates[@]}" | median) $(printf '%s\n' "${peaks[@]}" | median)"
}
"$root/build/bench/tools/gen_equations" 1000 "$seed" >"$results/equations_1000.txt"
"$root/build/bench/tools/gen_equations" 100000 "$seed" >"$results/equations_100000.txt"
yes '2(5x/3-6)=3-(5-4x)' | head -n 100000 >"$results/road_100000.txt" || true
read -r rate_small rss_small < <(pipe_check mix_1000 1000 "$results/equations_1000.txt" ||
                                 echo "0 0")
read -r rate_large rss_large < <(pipe_check mix_100000 100000 "$results/equations_100000.txt" ||
                                 echo "0 0")
read -r rate_road rss_road < <(pipe_check road_100000 100000 "$results/road_100000.txt" ||
                               echo "0 0")
echo "generated, N = 1,000: $rate_small equations/s, peak $rss_small KiB"
echo "generated, N = 100,000: $rate_large equations/s, peak $rss_large KiB"
echo "the road 100,000 times: $rate_road equations/s, peak $rss_road KiB"
record "whole process, generated, N = 100,000" "$rate_large eq/s" ">= 200,000 eq/s" \
  "$([ "$rate_large" -ge "$min_equations_per_s" ] && echo 1 || echo 0)"
record "whole process, generated, N = 1,000" "$rate_small eq/s" "(start-up in it)" 1
record "whole process, the road 100,000 times" "$rate_road eq/s" "(figure only)" 1
record "peak memory, N = 1,000" "$rss_small KiB" "< 8 MiB" \
  "$([ "$rss_small" -gt 0 ] && [ "$rss_small" -lt "$max_rss_kib" ] && echo 1 || echo 0)"
record "peak memory, N = 100,000" "$rss_large KiB" "< 8 MiB" \
  "$([ "$rss_large" -gt 0 ] && [ "$rss_large" -lt "$max_rss_kib" ] && echo 1 || echo 0)"
diff_kib=$((rss_large - rss_small))
record "peak memory, N = 100,000 less N = 1,000" "$diff_kib KiB" "|d| <= $rss_same_kib KiB" \
  "$([ "${diff_kib#-}" -le "$rss_same_kib" ] && echo 1 || echo 0)"

if [ -n "${BENCH_AGAINST:-}" ]; then
  echo "== side by side with $BENCH_AGAINST"
  against=$(mktemp -d)
  trap 'rm -rf "$against"' EXIT
  # build_commit COMMIT DIR: a release build of COMMIT in DIR, with its training-run profile
  # where it has one (an older commit ignores the setting); prints the binary's path.
  build_commit() {
    mkdir -p "$2/src"
    git -C "$root" archive "$1" | tar -x -C "$2/src"
    cmake -S "$2/src" -B "$2/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DICHIJI_TESTS=OFF -DICHIJI_PGO=ON --no-warn-unused-cli >/dev/null
    cmake --build "$2/build" --target ichiji -j "$jobs" >/dev/null
    echo "$2/build/src/ichiji"
  }
  old_bin=$(build_commit "$BENCH_AGAINST" "$against/old")
  # The bytes are compared with BENCH_SAME_AS, by default the commit timed against: a commit
  # before a deliberate change of the output is timed against, not compared with.
  same_as=${BENCH_SAME_AS:-$BENCH_AGAINST}
  same_bin=$old_bin
  [ "$same_as" = "$BENCH_AGAINST" ] || same_bin=$(build_commit "$same_as" "$against/same")
  # wall_ns BIN INPUT: the wall time of one run through a pipe, output read by cat.
  wall_ns() {
    local start end
    start=$(date +%s%N)
    cat "$2" | "$1" | cat >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
  }
  # side_by_side NAME INPUT: both binaries in turn, old then new, pipe_runs times; prints
  # "RATIO_OF_MEDIANS MEDIAN_OF_PAIR_RATIOS", old time over new time.
  side_by_side() {
    local old_times=() new_times=() pairs=()
    wall_ns "$old_bin" "$2" >/dev/null
    wall_ns "$bin" "$2" >/dev/null
    for _ in $(seq "${BENCH_PAIRS:-$pipe_runs}"); do
      local o n
      o=$(wall_ns "$old_bin" "$2")
      n=$(wall_ns "$bin" "$2")
      old_times+=("$o")
      new_times+=("$n")
      pairs+=("$(awk -v o="$o" -v n="$n" 'BEGIN{printf "%.3f", o / n}')")
    done
    local old_median new_median
    old_median=$(printf '%s\n' "${old_times[@]}" | median)
    new_median=$(printf '%s\n' "${new_times[@]}" | median)
    echo "$(awk -v o="$old_median" -v n="$new_median" 'BEGIN{printf "%.2f", o / n}')" \
      "$(printf '%s\n' "${pairs[@]}" | median)"
  }
  same=1
  for input in equations_100000 road_100000; do
    "$same_bin" <"$results/$input.txt" >"$against/old.out"
    "$bin" <"$results/$input.txt" >"$against/new.out"
    cmp -s "$against/old.out" "$against/new.out" || same=0
  done
  rm -f "$against/old.out" "$against/new.out"
  record "output byte for byte as $same_as" "$([ $same = 1 ] && echo same || echo DIFFERENT)" \
    "mix and road" "$same"
  read -r mix_ratio mix_pairs < <(side_by_side mix "$results/equations_100000.txt")
  read -r road_ratio road_pairs < <(side_by_side road "$results/road_100000.txt")
  echo "generated, N = 100,000: ${mix_ratio}x the throughput of $BENCH_AGAINST (pairs: ${mix_pairs}x)"
  echo "the road 100,000 times: ${road_ratio}x the throughput of $BENCH_AGAINST (pairs: ${road_pairs}x)"
  record "generated mix, against $BENCH_AGAINST" "${mix_ratio}x (pairs ${mix_pairs}x)" \
    ">= ${min_speedup}x" "$(awk -v r="$mix_ratio" -v m="$min_speedup" 'BEGIN{print (r >= m) ? 1 : 0}')"
  record "the road, against $BENCH_AGAINST" "${road_ratio}x (pairs ${road_pairs}x)" \
    ">= ${min_speedup}x" "$(awk -v r="$road_ratio" -v m="$min_speedup" 'BEGIN{print (r >= m) ? 1 : 0}')"
fi

echo "== start-up: first prompt with an input that ends at once"
startup=$("$tools/startup_timer" "$startup_runs" /bin/true "$bin" || true)
true_us=$(echo "$startup" | sed -n 1p)
ichiji_us=$(echo "$startup" | sed -n 2p)
if [ -n "$true_us" ] && [ -n "$ichiji_us" ]; then
  ratio=$(awk -v a="$ichiji_us" -v b="$true_us" 'BEGIN{printf "%.2f", a/b}')
  record "start-up against /bin/true (median)" "${ratio}x ($ichiji_us/$true_us us)" \
    "<= ${max_startup_ratio}x" "$(awk -v r="$ratio" -v m="$max_startup_ratio" 'BEGIN{print (r <= m) ? 1 : 0}')"
else
  record "start-up against /bin/true (median)" "failed to run" "<= ${max_startup_ratio}x" 0
fi

{
  echo
  echo "== summary ($(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) cores)"
  printf '%-46s %-27s %-18s %s\n' "measure" "figure" "target" ""
  printf '%s\n' "${summary[@]}"
  echo
  echo "equation medians (one core):"
  for name in short road eleven_terms approximation large_numbers; do
    t=$(median_ns "$results/equation.csv" "equation/$name")
    printf '  %-16s %s\n' "$name" "${t:+$t ns}"
  done
  echo "one equation by its number of terms, medians in ns (one core):"
  printf '  %-13s' "terms"
  for n in $(seq 2 11); do printf '%7s' "$n"; done
  echo
  for family in plain groups denominators both; do
    printf '  %-13s' "$family"
    for n in $(seq 2 11); do
      t=$(median_ns "$results/terms.csv" "terms/$family/$n")
      printf '%7.0f' "${t:-0}"
    done
    echo
  done
  echo "reduceFraction medians:"
  for name in $("$tools/pipeline_bench" --benchmark_list_tests=true --benchmark_filter='^reduce/'); do
    t=$(median_ns "$results/reduce.csv" "$name")
    printf '  %-30s %s\n' "${name#reduce/}" "${t:+$t ns}"
  done
} | tee "$results/summary.txt"

if [ ${#failures[@]} -gt 0 ]; then
  echo
  echo "missed: ${failures[*]}"
  exit 1
fi
echo
echo "every target met"
