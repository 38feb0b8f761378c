// Side totals: the sums by side, and a combined side in red.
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

using model::Term;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::number;
using testing_support::row;
using testing_support::ScreenRow;
using testing_support::StepScreen;
using testing_support::xTerm;

constexpr const char* kHeading = "左辺、右辺をそれぞれ計算する";

// The first case sums to 2-1 = 1 for x and -3-5 = -8 for the numbers. A side counts as combined
// only when it holds more than one term, and " = " takes the left side's colour.
TEST(TotalsStep, CombinesEachSide) {
  const struct {
    const char* name;
    // In table order, which may mix the sides: the first case has right-hand numbers around its x
    // terms, so the sums must go by side, not by position.
    std::vector<Term> terms;
    number::Decimal xTotal;
    number::Decimal numberTotal;
    std::string row;  // from column 30
    // One mark per screen column, with "ｘ" taking two: "2ｘ = 2" needs seven marks.
    std::string red;
  } kCases[] = {
      // The 1 is stepped back, so only "ｘ" shows.
      {"2x-x = -3-5",
       {number(-3, kRight), xTerm(2, kLeft), xTerm(-1, kLeft), number(-5, kRight)},
       1,
       -8,
       "ｘ = -8",
       "rrrrrrr"},
      {"2x = -4+6",
       {number(-4, kRight), number(6, kRight), xTerm(2, kLeft)},
       2,
       2,
       "2ｘ = 2",
       "......r"},
      {"3x-x = 4",
       {xTerm(3, kLeft), xTerm(-1, kLeft), number(4, kRight)},
       2,
       4,
       "2ｘ = 4",
       "rrrrrr."},
      // Nothing on the right: its total is 0, and 0 is not red.
      {"x-2x =", {xTerm(1, kLeft), xTerm(-2, kLeft)}, -1, 0, "-ｘ = 0", "rrrrrr."},
      {"2x-2x = 5",
       {xTerm(2, kLeft), xTerm(-2, kLeft), number(5, kRight)},
       0,
       5,
       "0ｘ = 5",
       "rrrrrr."},
      {"x = 1.5+0.25",
       {xTerm(1, kLeft), number(1.5_dec, kRight), number(0.25_dec, kRight)},
       1,
       1.75_dec,
       "ｘ = 1.75",
       ".....rrrr"},
  };
  for (const auto& c : kCases) {
    StepScreen screen(c.terms);
    const Totals totals = totalsStep(screen.console(), screen.table);
    EXPECT_EQ(totals.xTotal, c.xTotal) << c.name;
    EXPECT_EQ(totals.numberTotal, c.numberTotal) << c.name;
    // The step ends the current line before its heading, hence the empty first row.
    const std::vector<ScreenRow> expected = {row(""), row(kHeading, c.row, c.red)};
    EXPECT_EQ(screen.rows(), expected) << c.name;
    EXPECT_EQ(screen.cursorRow(), 2) << c.name;
    EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR) << c.name;
    // The sums leave only through the returned Totals; the table keeps its separate terms.
    EXPECT_EQ(screen.terms(), c.terms) << c.name;
  }
}

TEST(TotalsStep, OneTermOnEachSideSetsTheTotalsSilently) {
  StepScreen screen({xTerm(2, kLeft), number(6, kRight)});
  // Set beforehand so that the last check can tell a colour left alone from one reset to normal.
  screen.console().setColour(screen::HIGHLIGHT_COLOUR);
  const Totals totals = totalsStep(screen.console(), screen.table);
  EXPECT_EQ(totals.xTotal, 2);
  EXPECT_EQ(totals.numberTotal, 6);
  EXPECT_TRUE(screen.rows().empty());
  EXPECT_EQ(screen.console().colour(), screen::HIGHLIGHT_COLOUR);
}

TEST(TotalsStep, ASumWithTooManyDigitsEndsUnderTheHeading) {
  // Each number is short, but their sum 1000000.000001 needs thirteen digits.
  StepScreen screen({xTerm(1, kLeft), number(1000000, kRight), number(0.000001_dec, kRight)});
  EXPECT_THROW(totalsStep(screen.console(), screen.table), number::OverflowError);
  // The heading is already written when the sum throws, so it stands without terms. The
  // parentheses keep the macro from splitting its argument at the comma inside the braces.
  EXPECT_EQ(screen.rows(), (std::vector<ScreenRow>{row(""), row("左辺、右辺をそれぞれ計算する")}));
}

}  // namespace
}  // namespace steps
