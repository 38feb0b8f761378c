// Solving for x: the five forms of the answer, driven from set totals.
#include <gtest/gtest.h>

#include "number/number_text.h"

#include <limits>
#include <string>
#include <vector>

#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

using number::operator""_dec;

using testing_support::row;
using testing_support::ScreenRow;
using testing_support::StepScreen;

// The heading with the coefficient as the console's numeric print form writes it.
std::string heading(const std::string& coefficient) {
  // The caller passes the coefficient with its surrounding blanks: " 3 " has a blank where "-3 "
  // has its sign, and both end in one. Leaving them out would shift the expected text.
  return "両辺をｘの係数" + coefficient + "で割る";
}

const ScreenRow kEmpty = row("", "", "");
// Follows an answer marked 約, which is shown when the fraction cannot be drawn.
const ScreenRow kTooManyDigits = row("error 桁数が多すぎます", "", "");

struct SolveCase {
  const char* name;
  number::Decimal xTotal;
  number::Decimal numberTotal;
  // A stacked fraction takes three rows. "ｘ = " fills five columns, so the digits above and below
  // start after five blanks; a negative answer puts a sign and a blank before the bar, which moves
  // them to seven. The bar is as long as the longer number, and the shorter one is right-aligned
  // to it.
  std::vector<ScreenRow> rows;
  // Equals the number of expected rows in each case below, as the cursor ends just under the last
  // printed one.
  int endRow;  // the cursor's row afterwards, at column 0
};

void expectSolved(const SolveCase& c) {
  StepScreen screen({});
  solveStep(screen.console(), {c.xTotal, c.numberTotal});
  EXPECT_EQ(screen.rows(), c.rows) << c.name;
  EXPECT_EQ(screen.cursorRow(), c.endRow) << c.name;
  EXPECT_EQ(screen.console().cursorColumn(), 0) << c.name;
  EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR) << c.name;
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
      {"2x=0.5", 2, 0.5_dec, {kEmpty, row(heading(" 2 "), "ｘ = 0.25", "rrrrrrrrr")}, 2},
      {"0.5x=1", 0.5_dec, 1, {kEmpty, row(heading(" 0.5 "), "ｘ = 2", "rrrrrr")}, 2},
      {"0.3x=0.1",
       0.3_dec,
       0.1_dec,
       {row("", "     1", ".....r"), row(heading(" 0.3 "), "ｘ = -", "rrrrrr"),
        row("", "     3", ".....r")},
       3},
      {"1.5x=1",
       1.5_dec,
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
      // No division by 0: the heading says why the verdict follows.
      {"0x=5", 0, 5, {kEmpty, row("ｘの係数が 0 なので", "不能", "....")}, 2},
      {"0x=0", 0, 0, {kEmpty, row("ｘの係数が 0 なので", "不定", "....")}, 2},
      {"3x=32767",
       3,
       32767,
       {row("", "     32767", ".....rrrrr"), row(heading(" 3 "), "ｘ = -----", "rrrrrrrrrr"),
        row("", "         3", ".........r")},
       3},
      // Seven digits to a part are still drawn; past them the answer is approximate.
      {"7x=9999999",
       7,
       9999999,
       {row("", "     9999999", ".....rrrrrrr"), row(heading(" 7 "), "ｘ = -------", "rrrrrrrrrrrr"),
        row("", "           7", "...........r")},
       3},
      {"7x=-100000",
       7,
       -100000,
       {row("", "       100000", ".......rrrrrr"),
        row(heading(" 7 "), "ｘ = - ------", "rrrrrrrrrrrrr"), row("", "            7", "............r")},
       3},
      {"7x=10000000",
       7,
       10000000,
       {kEmpty, row(heading(" 7 "), "ｘ = 約 1428571", "rrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
      {"7x=-12345678",
       7,
       -12345678,
       {kEmpty, row(heading(" 7 "), "ｘ = 約 -1763668", "rrrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
  };
  for (const auto& c : kCases) expectSolved(c);
}

TEST(SolveStep, DecimalTestUsesTheExactProductAndScalingKeepsTheRatio) {
  const SolveCase kCases[] = {
      // Tested on the decimals the totals show, not on the binary quotient: 0.5_dec / 5 lies
      // slightly above 0.1, and 6.85_dec / 10 is not 0.685 times 10000 exactly.
      {"5x=0.5", 5, 0.5_dec, {kEmpty, row(heading(" 5 "), "ｘ = 0.1", "rrrrrrrr")}, 2},
      {"10x=6.85", 10, 6.85_dec, {kEmpty, row(heading(" 10 "), "ｘ = 0.685", "rrrrrrrrrr")}, 2},
      {"0.7x=0.84", 0.7_dec, 0.84_dec, {kEmpty, row(heading(" 0.7 "), "ｘ = 1.2", "rrrrrrrr")}, 2},
      {"0.3x=0.9", 0.3_dec, 0.9_dec, {kEmpty, row(heading(" 0.3 "), "ｘ = 3", "rrrrrr")}, 2},
      // Every digit of 100000.25 is shown; the heading that reaches column 30 is followed
      // by a blank.
      {"100000.25x=200000.5",
       100000.25_dec,
       200000.5_dec,
       {kEmpty, {"両辺をｘの係数 100000.25 で割る ｘ = 2", std::string(32, '.') + "rrrrrr"}},
       2},
      {"3x=2600.5",
       3,
       2600.5_dec,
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
      // A total with a fraction part whose quotient is no short decimal: the reduced fraction
      // of the totals scaled to whole numbers.
      {"3x=3276.7",
       3,
       3276.7_dec,
       {row("", "     32767", ".....rrrrr"), row(heading(" 3 "), "ｘ = -----", "rrrrrrrrrr"),
        row("", "        30", "........rr")},
       3},
      {"3x=3276.8",
       3,
       3276.8_dec,
       {row("", "     16384", ".....rrrrr"), row(heading(" 3 "), "ｘ = -----", "rrrrrrrrrr"),
        row("", "        15", "........rr")},
       3},
      // The exact quotient 8388613.33... is not whole, though its single-precision value is.
      {"3x=25165840",
       3,
       25165840,
       {kEmpty, row(heading(" 3 "), "ｘ = 約 8388613", "rrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
      {"3x=25165842",
       3,
       25165842,
       {kEmpty, row(heading(" 3 "), "ｘ = 8388614", "rrrrrrrrrrrr")},
       2},
      // 73659.825 has three places and eight digits, all of them shown.
      {"50x=3682991.25",
       50,
       3682991.25_dec,
       {kEmpty, row(heading(" 50 "), "ｘ = 73659.825", "rrrrrrrrrrrrrr")},
       2},
      {"0.5x=617283.5",
       0.5_dec,
       617283.5_dec,
       {kEmpty, row(heading(" 0.5 "), "ｘ = 1234567", "rrrrrrrrrrrr")},
       2},
      {"32767x=1",
       32767,
       1,
       {row("", "     1", ".....r"), row(heading(" 32767 "), "ｘ = -----", "rrrrrrrrrr"),
        row("", "     32767", ".....rrrrr")},
       3},
  };
  for (const auto& c : kCases) expectSolved(c);
}

// Every number written out with its digits; an exact decimal answer of any number of places
// is shown as it is, and only an approximation past twenty characters takes the exponent.
TEST(SolveStep, WritesNumbersWithoutAnExponent) {
  const SolveCase kCases[] = {
      // 1 over 10^7: a denominator past seven digits, and seven places.
      {"10000000x=1",
       10000000,
       1,
       {kEmpty,
        {"両辺をｘの係数 10000000 で割る ｘ = 0.0000001",
         std::string(31, '.') + std::string(14, 'r')}},
       2},
      {"20000000x=3",
       20000000,
       3,
       {kEmpty,
        {"両辺をｘの係数 20000000 で割る ｘ = 0.00000015",
         std::string(31, '.') + std::string(15, 'r')}},
       2},
      {"0.00003x=3",
       0.00003_dec,
       3,
       {kEmpty, row(heading(" 0.00003 "), "ｘ = 100000", "rrrrrrrrrrr")},
       2},
      {"2x=20000000",
       2,
       20000000,
       {kEmpty, row(heading(" 2 "), "ｘ = 10000000", "rrrrrrrrrrrrr")},
       2},
      // Approximations of 10^7 or more to the units.
      {"3x=36540812",
       3,
       36540812,
       {kEmpty, row(heading(" 3 "), "ｘ = 約 12180271", "rrrrrrrrrrrrrrrr"), kTooManyDigits},
       3},
      {"-3x=70000000000000000000",
       -3,
       70000000000000000000_dec,
       {kEmpty,
        {"両辺をｘの係数-3 で割る       ｘ = 約 -23333333333333333333",
         std::string(30, '.') + std::string(29, 'r')},
        kTooManyDigits},
       3},
      // Past twenty characters, either way.
      {"0.000000000000000003x=10000000000000000000",
       0.000000000000000003_dec,
       10000000000000000000_dec,
       {kEmpty,
        {"両辺をｘの係数 0.000000000000000003 で割る ｘ = 約 3.333333E+36",
         std::string(43, '.') + std::string(20, 'r')},
        kTooManyDigits},
       3},
      {"30000000000000000000x=0.000000000000000001",
       30000000000000000000_dec,
       0.000000000000000001_dec,
       {kEmpty,
        {"両辺をｘの係数 30000000000000000000 で割る ｘ = 約 3.333333E-38",
         std::string(43, '.') + std::string(20, 'r')},
        kTooManyDigits},
       3},
  };
  for (const auto& c : kCases) expectSolved(c);
}

}  // namespace
}  // namespace steps
