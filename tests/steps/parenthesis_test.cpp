// The parenthesis step: the pending form with red multipliers and group divisors, the
// row with the parentheses removed, and the layout of the two lines.
#include <gtest/gtest.h>

#include "number/number_text.h"

#include <string>
#include <utility>
#include <vector>

#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

using number::operator""_dec;

using model::Term;
using testing_support::at;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::marks;
using testing_support::ScreenRow;
using testing_support::StepScreen;

// 2(5x/3-6)=3-(5-4x) as the parser stores it.
const std::vector<Term> kRoad = {
    {5, 3, 2, 0, 1, true, kLeft},    {-6, 0, 2, 0, 2, false, kLeft},
    {3, 0, 0, 0, 0, false, kRight},  {5, 0, -1, 0, 1, false, kRight},
    {-4, 0, -1, 0, 2, true, kRight},
};

// Follows 2(5x/3-6)=3-(5-4x) through both printed stages: each group term behind its own
// multiplier, then the products, which also replace the terms in the table. The minus before the
// second group is stored as the multiplier -1 on both of its terms.
TEST(ParenthesisStep, ShowsTheDistributiveLawThenRemovesTheParentheses) {
  StepScreen screen(kRoad);
  parenthesisStep(screen.console(), screen.table);
  // Both rows of terms start at column 30: a heading character is two columns wide, so it is 10
  // columns plus 20 blanks, then 16 plus 14. In the marks one letter stands for one column, r for
  // red, and ｘ takes two.
  const std::vector<ScreenRow> expected = {
      // The empty line before the heading holds only the numerator of the pending form.
      {at(32, "5"), marks(33, "")},
      {"分配法則で" + at(20, "2*-ｘ+2*(-6) = 3-1*5-1*(-4ｘ)"),
       marks(30, "rr...rrr........rrr.rrr......")},
      {at(32, "3"), marks(33, "")},
      {at(30, "10"), marks(30, "rr")},
      {"　かっこをはずす" + at(14, "--ｘ-12 = 3-5+4ｘ"), marks(30, "rr..rrr....rrrr..")},
      {at(31, "3"), marks(31, "r")},
  };
  EXPECT_EQ(screen.rows(), expected);
  // Column and colour must be back at their defaults, or the next output would start mid-row or in
  // red.
  EXPECT_EQ(screen.console().cursorColumn(), 0);
  EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR);
  // Numerator and denominator of each term, 0 meaning no denominator: 5/3 times 2 is 10/3, and the
  // multiplier -1 turns 5 and -4 into -5 and 4.
  const std::vector<std::pair<number::Decimal, number::Decimal>> after = {{10, 3}, {-12, 0}, {3, 0}, {-5, 0}, {4, 0}};
  EXPECT_EQ(screen.fractions(), after);
  EXPECT_TRUE(screen.plain());
}

TEST(ParenthesisStep, CarriesOutAMultiplierAndAGroupDivisor) {
  // 3(x-2)/4=6
  StepScreen screen({{1, 0, 3, 4, 1, true, kLeft},
                     {-2, 0, 3, 4, 2, false, kLeft},
                     {6, 0, 0, 0, 0, false, kRight}});
  parenthesisStep(screen.console(), screen.table);
  // The group divisor prints inline as /4 in the pending form, so the rows around it stay empty;
  // the result stacks it. There a blank separates the minus at column 33 from the bar at column
  // 35.
  const std::vector<ScreenRow> expected = {
      {"", ""},
      {"分配法則で" + at(20, "3*ｘ/4+3*(-2)/4 = 6"), marks(30, "rr..rrrrr....rr....")},
      {"", ""},
      {at(30, "3    3"), marks(30, "r....r")},
      {"　かっこをはずす" + at(14, "-ｘ- - = 6"), marks(30, "r..rrr....")},
      {at(30, "4    2"), marks(30, "r....r")},
  };
  EXPECT_EQ(screen.rows(), expected);
  // -2 times 3 over 4 is -6/4, reduced to -3/2 within the same step.
  const std::vector<std::pair<number::Decimal, number::Decimal>> after = {{3, 4}, {-3, 2}, {6, 0}};
  EXPECT_EQ(screen.fractions(), after);
  EXPECT_TRUE(screen.plain());
}

TEST(ParenthesisStep, PendingFormsOfSignsAndUnitCoefficients) {
  const struct {
    const char* equation;
    // A multiplier 0 means none, as in (2x-3)/5, unless the term's last flag is set: then 0*ｘ is
    // printed and 0ｘ stays in the result.
    std::vector<Term> terms;
    // In the result " = " turns red when the first term on the right came out of a group, as in
    // =+(x); before an untouched term it stays plain.
    std::string pending, pendingMarks, result, resultMarks;
  } kCases[] = {
      {"2(x-x)=-3+0",
       {{1, 0, 2, 0, 1, true, kLeft},
        {-1, 0, 2, 0, 2, true, kLeft},
        {-3, 0, 0, 0, 0, false, kRight},
        {0, 0, 0, 0, 0, false, kRight}},
       "2*ｘ+2*(-ｘ) = -3+0",
       "rr..rrr............",
       "2ｘ-2ｘ = -3+0",
       "r..rr........."},
      {"-(x-2)+(5)=+(x)",
       {{1, 0, -1, 0, 1, true, kLeft},
        {-2, 0, -1, 0, 2, false, kLeft},
        {5, 0, 1, 0, 1, false, kLeft},
        {1, 0, 1, 0, 1, true, kRight}},
       "-1*ｘ-1*(-2)+1*5 = 1*ｘ",
       "rrr..rrr....rrr....rr..",
       "-ｘ+2+5 = ｘ",
       "r..rrrrrrr.."},
      {"(2x-3)/5=1",
       {{2, 0, 0, 5, 1, true, kLeft},
        {-3, 0, 0, 5, 2, false, kLeft},
        {1, 0, 0, 0, 0, false, kRight}},
       "2ｘ/5-3/5 = 1",
       "...rr..rr....",
       "-ｘ- - = 1",
       "r..rrr...."},
      // A typed multiplier 0 is carried out like any other.
      {"x+0(x-2)=1",
       {{1, 0, 0, 0, 0, true, kLeft},
        {1, 0, 0, 0, 1, true, kLeft, true},
        {-2, 0, 0, 0, 2, false, kLeft, true},
        {1, 0, 0, 0, 0, false, kRight}},
       "ｘ+0*ｘ+0*(-2) = 1",
       "..rrr..rrr........",
       "ｘ+0ｘ+0 = 1",
       "..rr..rr...."},
      {"3(x)=6",
       {{1, 0, 3, 0, 1, true, kLeft}, {6, 0, 0, 0, 0, false, kRight}},
       "3*ｘ = 6",
       "rr......",
       "3ｘ = 6",
       "r......"},
  };
  // Rows 2 and 5 are the middle lines of the two bands; the numerators and denominators around
  // them are not compared here.
  for (const auto& c : kCases) {
    StepScreen screen(c.terms);
    parenthesisStep(screen.console(), screen.table);
    EXPECT_EQ(screen.mc.windowText(2), "分配法則で" + at(20, c.pending)) << c.equation;
    EXPECT_EQ(screen.mc.windowColours(2), marks(30, c.pendingMarks)) << c.equation;
    EXPECT_EQ(screen.mc.windowText(5), "　かっこをはずす" + at(14, c.result)) << c.equation;
    EXPECT_EQ(screen.mc.windowColours(5), marks(30, c.resultMarks)) << c.equation;
  }
}

// The 2 under x is the term's own denominator, not a group divisor, so nothing is pending.
TEST(ParenthesisStep, WithoutGroupsDoesNothing) {
  StepScreen screen({{1, 2, 0, 0, 0, true, kLeft}, {3, 0, 0, 0, 0, false, kRight}});
  parenthesisStep(screen.console(), screen.table);
  EXPECT_EQ(screen.console().cursorRow(), 1);
  EXPECT_EQ(screen.console().cursorColumn(), 0);
  // Not even a heading or an empty line may appear.
  EXPECT_FALSE(screen.mc.console().windowRow(1).used());
  const std::vector<std::pair<number::Decimal, number::Decimal>> unchanged = {{1, 2}, {3, 0}};
  EXPECT_EQ(screen.fractions(), unchanged);
}

}  // namespace
}  // namespace steps
