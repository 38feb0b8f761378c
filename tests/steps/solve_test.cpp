// Solving for x: the five forms of the answer, driven from set totals.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

using testing_support::row;
using testing_support::ScreenRow;
using testing_support::StepScreen;

// The heading with the coefficient as the console's numeric print form writes it.
std::string heading(const std::string& coefficient) {
  return "両辺をｘの係数" + coefficient + "で割る";
}

const ScreenRow kEmpty = row("", "", "");
const ScreenRow kTooManyDigits = row("error 桁数が多すぎます", "", "");

struct SolveCase {
  const char* name;
  float xTotal;
  float numberTotal;
  std::vector<ScreenRow> rows;
  int endRow;  // the cursor's row afterwards, at column 0
};

void expectSolved(const SolveCase& c) {
  StepScreen screen({});
  solveStep(screen.console(), {c.xTotal, c.numberTotal});
  EXPECT_EQ(screen.rows(), c.rows) << c.name;
  EXPECT_EQ(screen.cursorRow(), c.endRow) << c.name;
  EXPECT_EQ(screen.console().cursorColumn(), 0) << c.name;
  EXPECT_EQ(screen.console().colour(), console::NORMAL_COLOUR) << c.name;
}

TEST(SolveStep, AnswersInEachForm) {
  const SolveCase kCases[] = {
      {"x=5", 1, 5, {}, 0},
      {"3x=6", 3, 6, {kEmpty, row(heading(" 3 "), "ｘ = 2", "rrrrrr")}, 2},
      {"3x=2",
       3,
       2,
       {row("", "     2", ".....r"), row(heading(" 3 "), "ｘ = -", "rrrrrr"),
        row("", "     3", ".....r")},
       3},
      {"4x=1",
       4,
       1,
       {row("", "     1", ".....r"), row(heading(" 4 "), "ｘ = -", "rrrrrr"),
        row("", "     4", ".....r")},
       3},
      {"2x=0.5", 2, 0.5f, {kEmpty, row(heading(" 2 "), "ｘ = 0.25", "rrrrrrrrr")}, 2},
      {"0.5x=1", 0.5f, 1, {kEmpty, row(heading(" 0.5 "), "ｘ = 2", "rrrrrr")}, 2},
      {"0.3x=0.1",
       0.3f,
       0.1f,
       {row("", "     1", ".....r"), row(heading(" 0.3 "), "ｘ = -", "rrrrrr"),
        row("", "     3", ".....r")},
       3},
      {"1.5x=1",
       1.5f,
       1,
       {row("", "     2", ".....r"), row(heading(" 1.5 "), "ｘ = -", "rrrrrr"),
        row("", "     3", ".....r")},
       3},
      {"-3x=2",
       -3,
       2,
       {row("", "       2", ".......r"), row(heading("-3 "), "ｘ = - -", "rrrrrrrr"),
        row("", "       3", ".......r")},
       3},
      {"-x=5", -1, 5, {kEmpty, row(heading("-1 "), "ｘ = -5", "rrrrrrr")}, 2},
      {"-x=0", -1, 0, {kEmpty, row(heading("-1 "), "ｘ = 0", "rrrrrr")}, 2},
      {"0x=5", 0, 5, {kEmpty, row(heading(" 0 "), "不能", "....")}, 2},
      {"0x=0", 0, 0, {kEmpty, row(heading(" 0 "), "不定", "....")}, 2},
      {"3x=32767",
       3,
       32767,
       {row("", "     32767", ".....rrrrr"), row(heading(" 3 "), "ｘ = -----", "rrrrrrrrrr"),
        row("", "         3", ".........r")},
       3},
      {"3x=32768",
       3,
       32768,
       {kEmpty, row(heading(" 3 "), "ｘ = 約 10922.67", "rrrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
      {"7x=100000",
       7,
       100000,
       {kEmpty, row(heading(" 7 "), "ｘ = 約 14285.71", "rrrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
      {"7x=-100000",
       7,
       -100000,
       {kEmpty, row(heading(" 7 "), "ｘ = 約 -14285.71", "rrrrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
  };
  for (const auto& c : kCases) expectSolved(c);
}

TEST(SolveStep, DecimalTestUsesTheExactProductAndScalingKeepsTheRatio) {
  const SolveCase kCases[] = {
      // 0.5f/5 lies slightly above 0.1: times 10000 is not whole, so 5 over 50 reduces.
      {"5x=0.5",
       5,
       0.5f,
       {row("", "     1", ".....r"), row(heading(" 5 "), "ｘ = --", "rrrrrrr"),
        row("", "     10", ".....rr")},
       3},
      {"3x=2600.5",
       3,
       2600.5f,
       {row("", "     5201", ".....rrrr"), row(heading(" 3 "), "ｘ = ----", "rrrrrrrrr"),
        row("", "        6", "........r")},
       3},
      // Whole totals keep the fraction even where four decimal places would do.
      {"8x=1",
       8,
       1,
       {row("", "     1", ".....r"), row(heading(" 8 "), "ｘ = -", "rrrrrr"),
        row("", "     8", ".....r")},
       3},
      {"16x=1",
       16,
       1,
       {row("", "     1", ".....r"), row(heading(" 16 "), "ｘ = --", "rrrrrrr"),
        row("", "     16", ".....rr")},
       3},
      // 3276.7 scales to 32767, which is still drawn; 3276.8 scales to 32768, which is not.
      {"3x=3276.7",
       3,
       3276.7f,
       {row("", "     32767", ".....rrrrr"), row(heading(" 3 "), "ｘ = -----", "rrrrrrrrrr"),
        row("", "        30", "........rr")},
       3},
      {"3x=3276.8",
       3,
       3276.8f,
       {kEmpty, row(heading(" 3 "), "ｘ = 約 1092.267", "rrrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
      // 0.9f/0.3f lies just below 3; scaled to 9 over 3 it reduces to a whole number, drawn
      // plain, and the second line end gives an empty line.
      {"0.3x=0.9", 0.3f, 0.9f, {kEmpty, row(heading(" 0.3 "), "ｘ = 3", "rrrrrr"), kEmpty}, 3},
      {"32767x=1",
       32767,
       1,
       {row("", "     1", ".....r"), row(heading(" 32767 "), "ｘ = -----", "rrrrrrrrrr"),
        row("", "     32767", ".....rrrrr")},
       3},
      {"32768x=1",
       32768,
       1,
       {kEmpty, row(heading(" 32768 "), "ｘ = 約 3.051758E-05", "rrrrrrrrrrrrrrrrrrrr"),
        kTooManyDigits},
       3},
  };
  for (const auto& c : kCases) expectSolved(c);
}

TEST(SolveStep, ValuesBeyondSinglePrecisionAreAnOverflow) {
  const struct {
    const char* name;
    float xTotal;
    float numberTotal;
  } kCases[] = {
      {"quotient", 1e-30f, 1e30f},
      {"scaled denominator", 1e38f, 0.5f},
  };
  for (const auto& c : kCases) {
    StepScreen screen({});
    EXPECT_THROW(solveStep(screen.console(), {c.xTotal, c.numberTotal}), console::OverflowError)
        << c.name;
  }
}

}  // namespace
}  // namespace steps
