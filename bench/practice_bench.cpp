// Judging one line of working: parsing it, reading both lines exactly and, for a line that
// changes the solutions, trying every mistake before none is found. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "practice/judge.h"
#include "practice/mistakes.h"
#include "screen/row_writer.h"
#include "terminal/stream_reader.h"
#include "tutor/parser.h"

namespace {

// The previous line and the student's line, parsed and judged as the session does.
void judge(benchmark::State& state, const char* prev, const char* next) {
  std::istringstream in;
  terminal::StreamReader reader(in);
  screen::MemoryWriter writer;
  screen::Console c(writer, reader);
  const practice::WorkLine before(*tutor::parseEquation(c, prev));
  for (auto _ : state) {
    const auto table = tutor::parseEquation(c, next, tutor::LineKind::kWorking);
    const practice::WorkLine line(*table);
    if (line.solutions() == before.solutions()) {
      benchmark::DoNotOptimize(practice::recogniseStep(before, line));
    } else {
      benchmark::DoNotOptimize(practice::diagnose(before, line));
    }
  }
}

// A step done right, a common mistake, and lines of eleven terms that no mistake explains.
BENCHMARK_CAPTURE(judge, step, "2(5x/3-6)=3-(5-4x)", "10x/3-12=3-5+4x");
BENCHMARK_CAPTURE(judge, mistake, "x+5=12", "x=12+5");
BENCHMARK_CAPTURE(judge, eleven_unexplained, "2(x/3-1)+3(x/4+5)-(x/6-7)=x/2+3-x/5",
                  "2x/3-2+3x/4+15-x/6+7=x/2+3-x/5+1-x/7");
BENCHMARK_CAPTURE(judge, eleven_arithmetic, "x/2+x/3+x/4+x/5+x/6=1/2+1/3+1/4+1/5+1/7+1",
                  "30x+20x+15x+12x+10x=30+20+15+12+10+60");

}  // namespace

BENCHMARK_MAIN();
