// Every kind of mistake, through the whole tutor: the line drawn, then exactly the message
// the first kind that explains it gives, with the student's own terms and numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "claims_fixture.h"
#include "practice_fixture.h"

namespace {

using testing_support::verdictOf;

struct Case {
  std::string equation;
  std::string line;
  std::string message;
};

// The table of cases, shared with the page's tests: equation, line and message by tabs.
std::vector<Case> cases() {
  std::ifstream in(ICHIJI_MISTAKES);
  std::vector<Case> out;
  for (std::string row; std::getline(in, row);) {
    if (row.empty() || row[0] == '#') continue;
    const size_t a = row.find('\t');
    const size_t b = row.find('\t', a + 1);
    out.push_back({row.substr(0, a), row.substr(a + 1, b - a - 1), row.substr(b + 1)});
  }
  return out;
}

TEST(Mistakes, EachKindGetsItsMessage) {
  const std::vector<Case> table = cases();
  ASSERT_GE(table.size(), 40u);
  for (const Case& c : table) {
    const std::string got = verdictOf(c.equation, c.line).text;
    EXPECT_EQ(got, c.message) << c.equation << " -> " << c.line;
    // Each message read back: its claims true of the two lines.
    EXPECT_EQ(claims::falseClaim(c.equation, c.line, got), "");
  }
}

TEST(Mistakes, SubstitutionProvesTheChange) {
  // The student's own solution put into the line before (stated_numbers_test.cpp reads
  // every such line back).
  const auto v = verdictOf("x+5=12", "x=12+5");
  ASSERT_FALSE(v.after.empty());
  EXPECT_EQ(v.after[0].text,
            "　ｘ = 17 を前の式に代入すると、左辺は 22、右辺は 12 となり、成り立ちません");
  // Where the line before holds at it, there is nothing to show.
  const auto every = verdictOf("x+1=x+1", "x=7");
  EXPECT_EQ(every.text, "✕ 前の式と解が変わっています");
  EXPECT_TRUE(every.after.empty());
}

TEST(Mistakes, RedWhereTheLineDiffersFromTheStepDoneRight) {
  using testing_support::row;
  // The +5 that kept its sign, not the terms copied; nothing red without a kind.
  EXPECT_EQ(verdictOf("x+5=12", "x=12+5").row, row("", "ｘ = 12+5", ".......rr"));
  EXPECT_EQ(verdictOf("2(x-2)=x+3", "2x-2=x+3").row, row("", "2ｘ-2 = ｘ+3", "...rr"));
  EXPECT_EQ(verdictOf("2x+3=7", "5x=7").row, row("", "5ｘ = 7", "rrr"));
  EXPECT_EQ(verdictOf("x+5=12", "x-5=12").row, row("", "ｘ-5 = 12"));
}

}  // namespace
