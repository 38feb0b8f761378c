// Judging one line of working: parsing it, reading both lines exactly and, for a line that
// changes the solutions, trying every mistake before none is found. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "practice/judge.h"
#include "practice/mistakes.h"
#include "screen/row_writer.h"
#include "terminal/stream_reader.h"
#include "tutor/parser.h"

namespace {

// A console that reads nothing, for the parser's error lines.
struct Scratch {
  std::istringstream in;
  terminal::StreamReader reader{in};
  screen::MemoryWriter writer;
  screen::Console c{writer, reader};
};

// The student's line `next` parsed and judged after `before`, as the session does.
void judgeLine(screen::Console& c, const practice::WorkLine& before, const std::string& next) {
  const auto table = tutor::parseEquation(c, next, tutor::LineKind::kWorking);
  const practice::WorkLine line(*table);
  if (line.solutions() == before.solutions()) {
    benchmark::DoNotOptimize(practice::recogniseStep(before, line));
  } else {
    benchmark::DoNotOptimize(practice::diagnose(before, line));
  }
}

void judge(benchmark::State& state, const char* prev, const char* next) {
  Scratch s;
  const practice::WorkLine before(*tutor::parseEquation(s.c, prev));
  for (auto _ : state) judgeLine(s.c, before, next);
}

// Lines of working after the generator's equations (tools/gen_equations 1000 1): the
// sides swapped, which keeps the solutions, and "+1" added on the right, which changes
// them and so goes through every mistake; those the parser or the exact numbers refuse
// are left out. Reports the time per line and the slowest line of one pass.
void generated(benchmark::State& state) {
  Scratch s;
  std::vector<std::pair<practice::WorkLine, std::string>> lines;
  FILE* pipe = popen(ICHIJI_GEN_EQUATIONS " 1000 1", "r");
  char buffer[512];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string equation(buffer);
    if (!equation.empty() && equation.back() == '\n') equation.pop_back();
    const size_t equals = equation.find('=');
    const std::string right = equation.substr(equals + 1);
    const std::string left = equation.substr(0, equals);
    for (const std::string& next : {right + "=" + left, equation + "+1"}) {
      try {
        const practice::WorkLine before(*tutor::parseEquation(s.c, equation));
        if (!tutor::parseEquation(s.c, next, tutor::LineKind::kWorking)) continue;
        judgeLine(s.c, before, next);
        lines.emplace_back(before, next);
      } catch (const number::OverflowError&) {
      }
    }
  }
  if (pipe != nullptr) pclose(pipe);
  if (lines.empty()) {
    state.SkipWithError("no lines: " ICHIJI_GEN_EQUATIONS);
    return;
  }
  double slowest = 0;
  for (const auto& [before, next] : lines) {
    const auto start = std::chrono::steady_clock::now();
    judgeLine(s.c, before, next);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
  }
  for (auto _ : state) {
    for (const auto& [before, next] : lines) judgeLine(s.c, before, next);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(lines.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["slowest_us"] = slowest;
}

// A step done right, a common mistake, and lines of eleven terms that no mistake explains.
BENCHMARK_CAPTURE(judge, step, "2(5x/3-6)=3-(5-4x)", "10x/3-12=3-5+4x");
BENCHMARK_CAPTURE(judge, mistake, "x+5=12", "x=12+5");
BENCHMARK_CAPTURE(judge, eleven_unexplained, "2(x/3-1)+3(x/4+5)-(x/6-7)=x/2+3-x/5",
                  "2x/3-2+3x/4+15-x/6+7=x/2+3-x/5+1-x/7");
BENCHMARK_CAPTURE(judge, eleven_arithmetic, "x/2+x/3+x/4+x/5+x/6=1/2+1/3+1/4+1/5+1/7+1",
                  "30x+20x+15x+12x+10x=30+20+15+12+10+60");
BENCHMARK(generated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
