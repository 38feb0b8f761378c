// Transposition: which terms move, their signs and colours, and the order of the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "steps/step_screen.h"
#include "steps/steps.h"
#include "support/session.h"

namespace steps {
namespace {

using step_screen::ScreenRow;
using step_screen::Term;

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
       {{3, 0, 0}, {2, 1, 0}, {1, 1, 1}, {-5, 0, 1}},
       "2ｘ-ｘ = -5-3",
       "...rrr.....rr",
       {{-3, 0, 1}, {2, 1, 0}, {-1, 1, 0}, {-5, 0, 1}}},
      // 4=6-2x: the last row is a moved x term, so " = " stays red.
      {"4=6-2x",
       {{4, 0, 0}, {6, 0, 1}, {-2, 1, 1}},
       "2ｘ = 6-4",
       "rrrrrr.rr",
       {{-4, 0, 1}, {6, 0, 1}, {2, 1, 0}}},
      {"5=x", {{5, 0, 0}, {1, 1, 1}}, "-ｘ = -5", "rrrrrrrr", {{-5, 0, 1}, {-1, 1, 0}}},
      // Nothing is left for the right side.
      {"x=2x", {{1, 1, 0}, {2, 1, 1}}, "ｘ-2ｘ = ", "..rrrrrrr", {{1, 1, 0}, {-2, 1, 0}}},
      // Unit x coefficients are covered by "ｘ"; a number 1 keeps its digit.
      {"-x+x+1=3",
       {{-1, 1, 0}, {1, 1, 0}, {1, 0, 0}, {3, 0, 1}},
       "-ｘ+ｘ = 3-1",
       "..........rr",
       {{-1, 1, 0}, {1, 1, 0}, {-1, 0, 1}, {3, 0, 1}}},
      // A zero coefficient gets its "+"; a moved number after a kept one gets "+" too.
      {"2x-4=0x+7",
       {{2, 1, 0}, {-4, 0, 0}, {0, 1, 1}, {7, 0, 1}},
       "2ｘ+0ｘ = 7+4",
       "...rrrr....rr",
       {{2, 1, 0}, {4, 0, 1}, {0, 1, 0}, {7, 0, 1}}},
      {"2x+1=3-x",
       {{2, 1, 0}, {1, 0, 0}, {3, 0, 1}, {-1, 1, 1}},
       "2ｘ+ｘ = 3-1",
       "...rrrrrr.rr",
       {{2, 1, 0}, {-1, 0, 1}, {3, 0, 1}, {1, 1, 0}}},
  };
  for (const auto& c : kCases) {
    testing_support::MemoryConsole mc;
    tutor::TutorState s(mc.console());
    step_screen::setTerms(s, c.before);
    transposeStep(s);
    const std::vector<ScreenRow> expected = {{kFirstHeading, "", ""},
                                             {kSecondHeading, c.row, c.red}};
    EXPECT_EQ(step_screen::usedRows(mc.console()), expected) << c.name;
    EXPECT_EQ(step_screen::terms(s), c.after) << c.name;
    // The row is ended; no empty line follows it.
    EXPECT_EQ(mc.console().cursorRow(), 2) << c.name;
    EXPECT_EQ(mc.console().cursorColumn(), 0) << c.name;
    EXPECT_EQ(mc.console().colour(), console::NORMAL_COLOUR) << c.name;
  }
}

TEST(TransposeStep, PrintsNothingWhenEveryTermIsInPlace) {
  testing_support::MemoryConsole mc;
  tutor::TutorState s(mc.console());
  const std::vector<Term> inPlace = {{2, 1, 0}, {-1, 1, 0}, {6, 0, 1}, {-3, 0, 1}};
  step_screen::setTerms(s, inPlace);
  mc.console().setColour(console::HIGHLIGHT_COLOUR);
  transposeStep(s);
  EXPECT_TRUE(step_screen::usedRows(mc.console()).empty());
  EXPECT_EQ(step_screen::terms(s), inPlace);
  EXPECT_EQ(mc.console().colour(), console::NORMAL_COLOUR);
}

TEST(TransposeStep, MovesASurvivingFractionAndShowsItStacked) {
  testing_support::MemoryConsole mc;
  tutor::TutorState s(mc.console());
  step_screen::setTerms(s, {{3, 1, 1}, {5, 0, 0}});
  s.table.den(0) = 4;
  s.table.den(1) = 2;
  transposeStep(s);
  EXPECT_EQ(step_screen::terms(s), (std::vector<Term>{{-3, 1, 0}, {-5, 0, 1}}));
  EXPECT_EQ(s.table.den(0), 4);
  EXPECT_EQ(s.table.den(1), 2);
  // A denominator the earlier steps could not clear is part of the term's value.
  EXPECT_EQ(step_screen::screenRow(mc.console(), 0).right, "  3       5");
  EXPECT_EQ(step_screen::screenRow(mc.console(), 1).right, "- -ｘ = - -");
  EXPECT_EQ(step_screen::screenRow(mc.console(), 2).right, "  4       2");
}

}  // namespace
}  // namespace steps
