// Carrying out pending factors and group divisors, printing the result row, and the
// trial-division reduction of fractions.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "number/numbers.h"
#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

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

TEST(ReduceFraction, DividesByTrialWithABoundFixedOnEntry) {
  const struct {
    float num, den, outNum, outDen;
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
      // Over a whole denominator the rounded values are tested: 4 and 2 share 2.
      {4.4f, 2, 2.2f, 0, true},
      // Rounded 4 and 4, then 2 and 2: the second division is made although the pair
      // (1.75, 2) is already below the divisor 2.
      {3.5f, 4, 0.875f, 0, true},
      // Large whole values reduce at once; beyond 64 bits nothing is divided.
      {3e9f, 6e9f, 1, 2, true},
      {16777216, 100663296, 1, 6, true},
      {1e20f, 3e20f, 1e20f, 3e20f, false},
      // Rounded 6999 and 11665 share only the prime 2333, far above the first trials.
      {6998.6f, 11665, static_cast<float>(6998.6 / 2333), 5, true},
      // Over a decimal denominator: the exact quotient when it is a short decimal, else
      // both scaled to whole numbers and reduced; changed either way.
      {2.2f, 4.4f, 0.5f, 0, true},
      {1.2f, 1.2f, 1, 0, true},
      {3.24f, 3.6f, 0.9f, 0, true},
      {0, 1.2f, 0, 0, true},
      {1, 1.2f, 5, 6, true},
      {1, 1.3f, 10, 13, true},
      {0.5f, 0.75f, 2, 3, true},
  };
  for (const auto& c : kCases) {
    const Reduced r = reduceFraction(c.num, c.den);
    const std::string label = std::to_string(c.num) + "/" + std::to_string(c.den);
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
      const Reduced r = reduceFraction(static_cast<float>(num), static_cast<float>(den));
      const std::string label = std::to_string(num) + "/" + std::to_string(den);
      EXPECT_EQ(r.num, static_cast<float>(num / g)) << label;
      EXPECT_EQ(r.den, den == g ? 0.0f : static_cast<float>(den / g)) << label;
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
  applyPending(screen.console(), screen.table);
  const std::vector<ScreenRow> expected = {
      {at(42, "1   2"), marks(42, "r...r")},
      {"　かっこをはずす" + at(14, "6ｘ-10+ｘ = -ｘ+-"), marks(30, "r..rrrr..rrrr..rr")},
      {at(42, "3   3"), marks(42, "r...r")},
  };
  EXPECT_EQ(screen.rows(), expected);
  EXPECT_EQ(screen.console().cursorRow(), 4);
  EXPECT_EQ(screen.console().cursorColumn(), 0);
  EXPECT_EQ(screen.console().colour(), NORMAL_COLOUR);
  const std::vector<std::pair<float, float>> after = {{6, 0}, {-10, 0}, {1, 0}, {1, 3}, {2, 3}};
  EXPECT_EQ(screen.fractions(), after);
  EXPECT_TRUE(screen.plain());
}

TEST(ApplyPending, SignsUnitCoefficientsAndUnchangedFractions) {
  const struct {
    const char* label;
    std::vector<Term> terms;
    std::vector<ScreenRow> rows;  // above, the result line from column 30, below
    std::vector<std::pair<float, float>> after;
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
    applyPending(screen.console(), screen.table);
    EXPECT_EQ(screen.rows(), c.rows) << c.label;
    EXPECT_EQ(screen.fractions(), c.after) << c.label;
  }
}

TEST(ApplyPending, AnOverflowingProductIsAnError) {
  StepScreen screen({{1e30f, 0, 1e10f, 0, 1, true, kLeft}, {1, 0, 0, 0, 0, false, kRight}});
  screen.openResultLine();
  EXPECT_THROW(applyPending(screen.console(), screen.table), number::OverflowError);
}

}  // namespace
}  // namespace steps
