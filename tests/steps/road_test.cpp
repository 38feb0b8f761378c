// One equation through the whole tutor in-process: every step's rows as the screen
// shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/session.h"

namespace steps {
namespace {

std::string at(int column, const std::string& text) { return std::string(column, ' ') + text; }

TEST(Road, DistributesClearsDenominatorsTransposesTotalsAndSolves) {
  const std::vector<std::string> lines = testing_support::runSession("2(5x/3-6)=3-(5-4x)\n");
  const std::string dashes(79, '-');
  const auto first = std::find(lines.begin(), lines.end(), dashes);
  ASSERT_NE(first, lines.end());
  const std::vector<std::string> expected = {
      dashes,
      "一 次 方 程 式" + at(16, "2(5x/3-6) = 3-(5-4x)"),
      at(32, "5"),
      "分配法則で" + at(20, "2*-ｘ+2*(-6) = 3-1*5-1*(-4ｘ)"),
      at(32, "3"),
      at(30, "10"),
      "　かっこをはずす" + at(14, "--ｘ-12 = 3-5+4ｘ"),
      at(31, "3"),
      at(32, "10"),
      "両辺を 3 倍して" + at(15, "3*--ｘ+3*(-12) = 3*3+3*(-5)+3*4ｘ"),
      at(33, "3"),
      "",
      "  分母をはらう" + at(16, "10ｘ-36 = 9-15+12ｘ"),
      "",
      "文字の項を左辺に、",
      "数字の項を右辺に移項する" + at(6, "10ｘ-12ｘ = 9-15+36"),
      "",
      "左辺、右辺をそれぞれ計算する" + at(2, "-2ｘ = 30"),
      "",
      "両辺をｘの係数-2 で割る" + at(7, "ｘ = -15"),
      dashes,
      "",
      "一次方程式を入力しなさい?",
  };
  EXPECT_EQ(std::vector<std::string>(first, lines.end()), expected);
}

}  // namespace
}  // namespace steps
