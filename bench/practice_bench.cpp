// Judging one line of working: parsing it, reading both lines exactly and, for a line that
// changes the solutions, trying every mistake before none is found. Target: under 1 ms.
// With --check, each case runs once through practice mode against the verdict it must
// give, untimed; the exit status is 1 when one does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "practice/judge.h"
#include "practice/mistakes.h"
#include "practice/session.h"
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
// are left out.
std::vector<std::pair<practice::WorkLine, std::string>> generatedLines(Scratch& s) {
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
  return lines;
}

// The generated lines: the time per line, and the slowest line of one pass.
void generated(benchmark::State& state) {
  Scratch s;
  const std::vector<std::pair<practice::WorkLine, std::string>> lines = generatedLines(s);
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

// A step done right, a common mistake, and lines of eleven terms that no mistake explains;
// each with the verdict practice mode gives the line.
struct JudgeCase {
  const char* name;
  const char* before;
  const char* next;
  const char* verdict;
};

constexpr JudgeCase kJudgeCases[] = {
    {"step", "2(5x/3-6)=3-(5-4x)", "10x/3-12=3-5+4x", "〇 かっこをはずす"},
    {"mistake", "x+5=12", "x=12+5", "✕ +5 を移項するときは符号を変えます"},
    {"eleven_unexplained", "2(x/3-1)+3(x/4+5)-(x/6-7)=x/2+3-x/5",
     "2x/3-2+3x/4+15-x/6+7=x/2+3-x/5+1-x/7", "✕ 前の式と解が変わっています"},
    {"eleven_arithmetic", "x/2+x/3+x/4+x/5+x/6=1/2+1/3+1/4+1/5+1/7+1",
     "30x+20x+15x+12x+10x=30+20+15+12+10+60", "✕ 前の式と解が変わっています"},
};

// "" when practice mode, given the case's two lines, shows its verdict; else what it shows.
std::string verdictMismatch(const JudgeCase& c) {
  std::istringstream in(std::string(c.before) + "\n" + c.next + "\n");
  terminal::StreamReader reader(in);
  screen::MemoryWriter writer;
  screen::Console console(writer, reader);
  practice::runPractice(console, {});
  std::string shown;
  for (const screen::Row& row : writer.rows) {
    const std::string text = screen::plainText(row);
    if (text.starts_with(c.verdict)) return "";
    shown += text + "\n";
  }
  return "no \"" + std::string(c.verdict) + "\" in the output:\n" + shown;
}

// --check: every case once, without timing; prints each mismatch and returns 1 if any.
int checkCases() {
  int mismatches = 0;
  for (const JudgeCase& c : kJudgeCases) {
    const std::string mismatch = verdictMismatch(c);
    if (mismatch.empty()) continue;
    ++mismatches;
    std::fprintf(stderr, "practice_bench: judge/%s: %s\n", c.name, mismatch.c_str());
  }
  Scratch s;
  if (generatedLines(s).empty()) {
    ++mismatches;
    std::fprintf(stderr, "practice_bench: generated: no lines from %s\n", ICHIJI_GEN_EQUATIONS);
  }
  const int cases = static_cast<int>(std::size(kJudgeCases)) + 1;
  std::printf("practice_bench: %d of %d cases as expected\n", cases - mismatches, cases);
  return mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--check") return checkCases();
  for (const JudgeCase& c : kJudgeCases) {
    benchmark::RegisterBenchmark((std::string("judge/") + c.name).c_str(), judge, c.before, c.next);
  }
  benchmark::RegisterBenchmark("generated", generated)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
