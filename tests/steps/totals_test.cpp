// Side totals: the sums by side, and a combined side in red.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "steps/step_screen.h"
#include "steps/steps.h"
#include "support/session.h"

namespace steps {
namespace {

using step_screen::ScreenRow;
using step_screen::Term;

constexpr const char* kHeading = "左辺、右辺をそれぞれ計算する";

TEST(TotalsStep, CombinesEachSide) {
  const struct {
    const char* name;
    std::vector<Term> terms;
    float xTotal;
    float numberTotal;
    std::string row;  // from column 30
    std::string red;
  } kCases[] = {
      // The 1 is stepped back, so only "ｘ" shows.
      {"2x-x = -3-5", {{-3, 0, 1}, {2, 1, 0}, {-1, 1, 0}, {-5, 0, 1}}, 1, -8, "ｘ = -8", "rrrrrrr"},
      {"2x = -4+6", {{-4, 0, 1}, {6, 0, 1}, {2, 1, 0}}, 2, 2, "2ｘ = 2", "......r"},
      {"3x-x = 4", {{3, 1, 0}, {-1, 1, 0}, {4, 0, 1}}, 2, 4, "2ｘ = 4", "rrrrrr."},
      // Nothing on the right: its total is 0, and 0 is not red.
      {"x-2x =", {{1, 1, 0}, {-2, 1, 0}}, -1, 0, "-ｘ = 0", "rrrrrr."},
      {"2x-2x = 5", {{2, 1, 0}, {-2, 1, 0}, {5, 0, 1}}, 0, 5, "0ｘ = 5", "rrrrrr."},
      {"x = 1.5+0.25",
       {{1, 1, 0}, {1.5f, 0, 1}, {0.25f, 0, 1}},
       1,
       1.75f,
       "ｘ = 1.75",
       ".....rrrr"},
  };
  for (const auto& c : kCases) {
    testing_support::MemoryConsole mc;
    tutor::TutorState s(mc.console());
    step_screen::setTerms(s, c.terms);
    totalsStep(s);
    EXPECT_EQ(s.xTotal, c.xTotal) << c.name;
    EXPECT_EQ(s.numberTotal, c.numberTotal) << c.name;
    const std::vector<ScreenRow> expected = {{"", "", ""}, {kHeading, c.row, c.red}};
    EXPECT_EQ(step_screen::usedRows(mc.console()), expected) << c.name;
    EXPECT_EQ(mc.console().cursorRow(), 2) << c.name;
    EXPECT_EQ(mc.console().colour(), console::NORMAL_COLOUR) << c.name;
    EXPECT_EQ(step_screen::terms(s), c.terms) << c.name;
  }
}

TEST(TotalsStep, OneTermOnEachSideSetsTheTotalsSilently) {
  testing_support::MemoryConsole mc;
  tutor::TutorState s(mc.console());
  step_screen::setTerms(s, {{2, 1, 0}, {6, 0, 1}});
  s.xTotal = 99;
  s.numberTotal = 99;
  mc.console().setColour(console::HIGHLIGHT_COLOUR);
  totalsStep(s);
  EXPECT_EQ(s.xTotal, 2);
  EXPECT_EQ(s.numberTotal, 6);
  EXPECT_TRUE(step_screen::usedRows(mc.console()).empty());
  EXPECT_EQ(mc.console().colour(), console::HIGHLIGHT_COLOUR);
}

TEST(TotalsStep, ASumBeyondSinglePrecisionIsAnOverflow) {
  testing_support::MemoryConsole mc;
  tutor::TutorState s(mc.console());
  const float big = std::numeric_limits<float>::max();
  step_screen::setTerms(s, {{1, 1, 0}, {big, 0, 1}, {big, 0, 1}});
  EXPECT_THROW(totalsStep(s), console::OverflowError);
}

}  // namespace
}  // namespace steps
