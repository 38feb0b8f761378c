// One equation through the whole tutor in-process: every step's rows as the screen
// shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/screen.h"

namespace steps {
namespace {

using testing_support::at;
using testing_support::row;
using testing_support::ScreenRow;

// The values to follow are 10x/3-12 = 3-5+4x, then times 3 10x-36 = 9-15+12x, then 10x-12x =
// 9-15+36, which totals to -2x = 30 and gives x = -15. A change in the layout of any step shows up
// here as well as in that step's own test.
TEST(Road, DistributesClearsDenominatorsTransposesTotalsAndSolves) {
  const std::vector<ScreenRow> rows = testing_support::typedRows("2(5x/3-6)=3-(5-4x)\n");
  const ScreenRow dashes = {std::string(79, '-'), ""};
  // The comparison starts at the first dashed line, so whatever the screen shows before the
  // equation does not matter.
  const auto first = std::find(rows.begin(), rows.end(), dashes);
  // This has to stop the test: without a dashed line the range below would be empty and the
  // mismatch would hide the cause.
  ASSERT_NE(first, rows.end());
  const std::vector<ScreenRow> expected = {
      dashes,
      row("一 次 方 程 式", "2(5x/3-6) = 3-(5-4x)"),
      row("", "  5"),
      row("分配法則で", "2*-ｘ+2*(-6) = 3-1*5-1*(-4ｘ)", "rr...rrr........rrr.rrr"),
      row("", "  3"),
      row("", "10", "rr"),
      row("　かっこをはずす", "--ｘ-12 = 3-5+4ｘ", "rr..rrr....rrrr"),
      row("", " 3", ".r"),
      row("", "  10"),
      row("両辺を 3 倍して", "3*--ｘ+3*(-12) = 3*3+3*(-5)+3*4ｘ", "rr....rrr........rr.rrr....rrr"),
      row("", "   3"),
      row(""),
      row("  分母をはらう", "10ｘ-36 = 9-15+12ｘ", "rr..rrrrrrrrrrrrr"),
      row(""),
      row("文字の項を左辺に、"),
      row("数字の項を右辺に移項する", "10ｘ-12ｘ = 9-15+36", "....rrrrrrrr....rrr"),
      row(""),
      row("左辺、右辺をそれぞれ計算する", "-2ｘ = 30", "rrrrrrrrr"),
      row(""),
      row("両辺をｘの係数-2 で割る", "ｘ = -15", "rrrrrrrr"),
      dashes,
      row(""),
      {"一次方程式を入力しなさい?", ""},
  };
  EXPECT_EQ(std::vector<ScreenRow>(first, rows.end()), expected);
}

}  // namespace
}  // namespace steps
