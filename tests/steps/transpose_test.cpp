// Transposition: which terms move, their signs and colours, and the order of the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

using model::Term;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::number;
using testing_support::row;
using testing_support::ScreenRow;
using testing_support::StepScreen;
using testing_support::xTerm;

constexpr const char* kFirstHeading = "文字の項を左辺に、";
constexpr const char* kSecondHeading = "数字の項を右辺に移項する";

TEST(TransposeStep, MovesTermsAndMarksWhatMoved) {
  const struct {
    const char* name;
    std::vector<Term> before;
    std::string row;  // from column 30
    std::string red;
    std::vector<Term> after;
  } kCases[] = {
      // 3+2x=x-5: the kept number first, the moved one after it; " = " white because
      // the last row is a number.
      {"3+2x=x-5",
       {number(3, kLeft), xTerm(2, kLeft), xTerm(1, kRight), number(-5, kRight)},
       "2ｘ-ｘ = -5-3",
       "...rrr.....rr",
       {number(-3, kRight), xTerm(2, kLeft), xTerm(-1, kLeft), number(-5, kRight)}},
      // 4=6-2x: the last row is a moved x term, so " = " stays red.
      {"4=6-2x",
       {number(4, kLeft), number(6, kRight), xTerm(-2, kRight)},
       "2ｘ = 6-4",
       "rrrrrr.rr",
       {number(-4, kRight), number(6, kRight), xTerm(2, kLeft)}},
      {"5=x",
       {number(5, kLeft), xTerm(1, kRight)},
       "-ｘ = -5",
       "rrrrrrrr",
       {number(-5, kRight), xTerm(-1, kLeft)}},
      // Nothing is left for the right side.
      {"x=2x",
       {xTerm(1, kLeft), xTerm(2, kRight)},
       "ｘ-2ｘ = 0",
       "..rrrrrrr.",
       {xTerm(1, kLeft), xTerm(-2, kLeft)}},
      // Unit x coefficients are covered by "ｘ"; a number 1 keeps its digit.
      {"-x+x+1=3",
       {xTerm(-1, kLeft), xTerm(1, kLeft), number(1, kLeft), number(3, kRight)},
       "-ｘ+ｘ = 3-1",
       "..........rr",
       {xTerm(-1, kLeft), xTerm(1, kLeft), number(-1, kRight), number(3, kRight)}},
      // A zero coefficient gets its "+"; a moved number after a kept one gets "+" too.
      {"2x-4=0x+7",
       {xTerm(2, kLeft), number(-4, kLeft), xTerm(0, kRight), number(7, kRight)},
       "2ｘ+0ｘ = 7+4",
       "...rrrr....rr",
       {xTerm(2, kLeft), number(4, kRight), xTerm(0, kLeft), number(7, kRight)}},
      {"2x+1=3-x",
       {xTerm(2, kLeft), number(1, kLeft), number(3, kRight), xTerm(-1, kRight)},
       "2ｘ+ｘ = 3-1",
       "...rrrrrr.rr",
       {xTerm(2, kLeft), number(-1, kRight), number(3, kRight), xTerm(1, kLeft)}},
  };
  for (const auto& c : kCases) {
    StepScreen screen(c.before);
    transposeStep(screen.console(), screen.table);
    const std::vector<ScreenRow> expected = {row(kFirstHeading), row(kSecondHeading, c.row, c.red)};
    EXPECT_EQ(screen.rows(), expected) << c.name;
    EXPECT_EQ(screen.terms(), c.after) << c.name;
    // The row is ended; no empty line follows it.
    EXPECT_EQ(screen.cursorRow(), 2) << c.name;
    EXPECT_EQ(screen.console().cursorColumn(), 0) << c.name;
    EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR) << c.name;
  }
}

TEST(TransposeStep, PrintsNothingWhenEveryTermIsInPlace) {
  const std::vector<Term> inPlace = {xTerm(2, kLeft), xTerm(-1, kLeft), number(6, kRight),
                                     number(-3, kRight)};
  StepScreen screen(inPlace);
  screen.console().setColour(screen::HIGHLIGHT_COLOUR);
  transposeStep(screen.console(), screen.table);
  EXPECT_TRUE(screen.rows().empty());
  EXPECT_EQ(screen.terms(), inPlace);
  EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR);
}

TEST(TransposeStep, MovesASurvivingFractionAndShowsItStacked) {
  Term x = xTerm(3, kRight);
  Term n = number(5, kLeft);
  x.den = 4;
  n.den = 2;
  StepScreen screen({x, n});
  transposeStep(screen.console(), screen.table);
  x.coef = -3;
  x.side = kLeft;
  n.coef = -5;
  n.side = kRight;
  EXPECT_EQ(screen.terms(), (std::vector<Term>{x, n}));
  // A denominator the earlier steps could not clear is part of the term's value.
  const std::vector<ScreenRow> expected = {
      row(kFirstHeading, "  3       5", "..r.......r"),
      row(kSecondHeading, "- -ｘ = - -", "rrrrr...rrr"),
      row("", "  4       2", "..r.......r"),
  };
  EXPECT_EQ(screen.rows(), expected);
}

}  // namespace
}  // namespace steps
