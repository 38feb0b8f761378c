// Typed lines that the fuzzer (fuzz/) found breaking a rule that every line must keep, and
// the fuzzer's seed lines, each run through a fresh tutor and through the parser and the
// steps directly, checked with the fuzzer's own rules (fuzz/line_checks.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../fuzz/line_checks.h"
#include "support/session.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using testing_support::MemoryConsole;

// The first rule that `line` breaks, or "".
std::string lineFault(const std::string& line) {
  MemoryConsole session(fuzzing::typedInput(line));
  if (runTutor(session.console()) != 0) return "runTutor failed";
  bool shown = false;
  const fuzzing::PreparedLine prepared = fuzzing::prepareLine(line);
  std::string fault =
      fuzzing::sessionFault(prepared, session.allRows(), session.console().colour(), shown);
  if (!fault.empty()) return "screen: " + fault;
  if (prepared.passedOver) return "";
  MemoryConsole direct;
  bool parsed = false;
  fault = fuzzing::pipelineFault(direct.console(), prepared.parsed, parsed);
  if (!fault.empty()) return "parser and steps: " + fault;
  if (parsed != shown) return "the parser's verdict differs from the screen";
  return "";
}

TEST(FuzzRegression, FoundLinesKeepEveryRule) {
  const struct {
    const char* line;
    const char* broke;
  } kCases[] = {
      // A denominator below one half converted to the whole number 0, and the common
      // multiple's remainder test divided by it.
      {"x/0.4=1", "denominatorStep threw a zero divisor"},
      {"0x/0.1=1=1", "denominatorStep threw a zero divisor"},
      // Fraction reduction tried every divisor up to the smaller of numerator and
      // denominator: 10^11 trials here.
      {"x/99999999999=1", "reduceFraction ran for hours"},
      {"x=9999999999999/299999999999999999999999", "reduceFraction ran for hours"},
      {"x/99999990000=1", "reduceFraction ran for hours"},
      {"x=9999999000000/299999900000000000000000", "reduceFraction ran for hours"},
      {"32x=191000019100000000", "a whole quotient of thirteen digits reached the writer"},
  };
  for (const auto& c : kCases) EXPECT_EQ(lineFault(c.line), "") << c.line << " once: " << c.broke;
}

TEST(FuzzRegression, SeedLinesKeepEveryRule) {
  const auto seeds = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/corpus/line";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string line = fuzzing::typedLine(bytes);
    EXPECT_EQ(lineFault(line), "") << entry.path().filename() << ": " << line;
    ++count;
  }
  EXPECT_GT(count, 20);
}

}  // namespace
}  // namespace tutor
