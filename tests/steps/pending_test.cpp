// Carrying out pending factors and group divisors, printing the result row, and the
// trial-division reduction of fractions.
#include <gtest/gtest.h>

#include "number/number_text.h"

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "number/numbers.h"
#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

using number::operator""_dec;

using model::Term;
using screen::HIGHLIGHT_COLOUR;
using screen::NORMAL_COLOUR;
using testing_support::at;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::marks;
using testing_support::row;
using testing_support::ScreenRow;
using testing_support::StepScreen;

TEST(ReduceFraction, DividesWholeValuesAndDividesOutShortDecimals) {
  const struct {
    number::Decimal num, den, outNum, outDen;
    bool divided;
  } kCases[] = {
      {12, 8, 3, 2, true},
      {9, 3, 3, 0, true},
      {7, 7, 1, 0, true},
      {4, 6, 2, 3, true},
      {0, 4, 0, 2, true},  // the bound is 0, yet 2 is tried once
      {0, 2, 0, 0, true},
      {0, 3, 0, 3, false},
      {1, 2, 1, 2, false},
      // A part that is not whole: the exact quotient when it is a decimal of at most seven
      // digits, else the fraction as it is over a whole denominator.
      {4.4_dec, 2, 2.2_dec, 0, true},
      {3.5_dec, 4, 0.875_dec, 0, true},
      {1.5_dec, 3, 0.5_dec, 0, true},
      {52.5_dec, 7, 7.5_dec, 0, true},
      {19.6_dec, 7, 2.8_dec, 0, true},
      {5.6_dec, 3, 5.6_dec, 3, false},
      {50.86_dec, 27, 50.86_dec, 27, false},
      {Decimal::exact(12345678, -7), 7, Decimal::exact(12345678, -7), 7, false},
      // Large whole values reduce at once, from 10^18 on as fractions in 128 bits.
      {3000000000_dec, 6000000000_dec, 1, 2, true},
      {16777216, 100663296, 1, 6, true},
            {10000000000000000000_dec, 30000000000000000000_dec, 1, 3, true},
      {6998.6_dec, 11665, 6998.6_dec, 11665, false},
      // Over a decimal denominator: the exact quotient when it is a short decimal, else
      // both scaled to whole numbers and reduced; changed either way.
      {2.2_dec, 4.4_dec, 0.5_dec, 0, true},
      {1.2_dec, 1.2_dec, 1, 0, true},
      {3.24_dec, 3.6_dec, 0.9_dec, 0, true},
      {0, 1.2_dec, 0, 0, true},
      {1, 1.2_dec, 5, 6, true},
      {1, 1.3_dec, 10, 13, true},
      {0.5_dec, 0.75_dec, 2, 3, true},
  };
  for (const auto& c : kCases) {
    const Reduced r = reduceFraction(c.num, c.den);
    const std::string label = number::decimalText(c.num) + "/" + number::decimalText(c.den);
    EXPECT_EQ(r.num, c.outNum) << label;
    EXPECT_EQ(r.den, c.outDen) << label;
    EXPECT_EQ(r.divided, c.divided) << label;
  }
}

// Whole values reduce by their greatest common divisor, whichever divides which.
TEST(ReduceFraction, WholeValuesByTheirGreatestCommonDivisor) {
  for (int num = 1; num <= 60; ++num) {
    for (int den = 1; den <= 60; ++den) {
      const int g = std::gcd(num, den);
      const Reduced r = reduceFraction(num, den);
      const std::string label = std::to_string(num) + "/" + std::to_string(den);
      EXPECT_EQ(r.num, num / g) << label;
      EXPECT_EQ(r.den, den == g ? 0 : den / g) << label;
      EXPECT_EQ(r.divided, g > 1) << label;
    }
  }
}

TEST(ApplyPending, CarriesOutFactorsAndDivisorsAndReducesEveryFraction) {
  StepScreen screen({
      {3, 0, 2, 0, 1, true, kLeft},
      {-5, 0, 2, 0, 2, false, kLeft},
      {3, 3, 0, 0, 0, true, kLeft},
      {2, 0, 0, 6, 1, true, kRight},
      {4, 0, 0, 6, 2, false, kRight},
  });
  screen.openResultLine();
  applyPending(screen.console(), screen.table, PendingMode::kParentheses);
  const std::vector<ScreenRow> expected = {
      {at(42, "1   2"), marks(42, "r...r")},
      {"　かっこをはずす" + at(14, "6ｘ-10+ｘ = -ｘ+-"), marks(30, "r..rrrr..rrrr..rr")},
      {at(42, "3   3"), marks(42, "r...r")},
  };
  EXPECT_EQ(screen.rows(), expected);
  EXPECT_EQ(screen.console().cursorRow(), 4);
  EXPECT_EQ(screen.console().cursorColumn(), 0);
  EXPECT_EQ(screen.console().colour(), NORMAL_COLOUR);
  const std::vector<std::pair<number::Decimal, number::Decimal>> after = {{6, 0}, {-10, 0}, {1, 0}, {1, 3}, {2, 3}};
  EXPECT_EQ(screen.fractions(), after);
  EXPECT_TRUE(screen.plain());
}

TEST(ApplyPending, SignsUnitCoefficientsAndUnchangedFractions) {
  const struct {
    const char* label;
    std::vector<Term> terms;
    std::vector<ScreenRow> rows;  // above, the result line from column 30, below
    std::vector<std::pair<number::Decimal, number::Decimal>> after;
  } kCases[] = {
      {"x+0/2+0/3=-x+x/3",
       {{1, 0, 0, 0, 0, true, kLeft},
        {0, 2, 0, 0, 0, false, kLeft},
        {0, 3, 0, 0, 0, false, kLeft},
        {-1, 0, 0, 0, 0, true, kRight},
        {1, 3, 0, 0, 0, true, kRight}},
       {{at(35, "0       1"), ""},
        row("　かっこをはずす", "ｘ+0+- = -ｘ+-ｘ", "..rr............"),
        {at(35, "3       3"), ""}},
       {{1, 0}, {0, 0}, {0, 3}, {-1, 0}, {1, 3}}},
      {"(3x/2)/4=4/6: divisors multiply before the reduction; a changed row reddens \" = \"",
       {{3, 2, 0, 4, 1, true, kLeft}, {4, 6, 0, 0, 0, false, kRight}},
       {{at(30, "3     2"), marks(30, "r.....r")},
        row("　かっこをはずす", "-ｘ = -", "r..rrrr"),
        {at(30, "8     3"), marks(30, "r.....r")}},
       {{3, 8}, {2, 3}}},
  };
  for (const auto& c : kCases) {
    StepScreen screen(c.terms);
    screen.openResultLine();
    applyPending(screen.console(), screen.table, PendingMode::kParentheses);
    EXPECT_EQ(screen.rows(), c.rows) << c.label;
    EXPECT_EQ(screen.fractions(), c.after) << c.label;
  }
}

// A product with too many digits stops the step before any term of its row is written.
TEST(ApplyPending, AProductWithTooManyDigitsIsAnErrorUnderTheHeading) {
  StepScreen screen({{2, 0, 3, 0, 1, true, kLeft},
                     {1234567, 0, 1234567, 0, 2, true, kLeft},
                     {1, 0, 0, 0, 0, false, kRight}});
  screen.openResultLine();
  const std::vector<ScreenRow> before = screen.rows();
  EXPECT_THROW(applyPending(screen.console(), screen.table, PendingMode::kParentheses),
               number::OverflowError);
  EXPECT_EQ(screen.rows(), before);
}

}  // namespace
}  // namespace steps
