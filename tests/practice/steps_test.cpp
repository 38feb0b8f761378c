// Lines that keep the solutions: accepted and named by the step they were, whatever the
// order the student takes; the last line, the words for no and every solution, and the
// summary.
#include <gtest/gtest.h>

#include "practice_fixture.h"

namespace {

using testing_support::at;
using testing_support::practiceRows;
using testing_support::row;
using testing_support::ScreenRow;
using testing_support::verdictOf;

struct Case {
  const char* equation;
  const char* line;
  const char* verdict;
};

TEST(Steps, EachLineNamedByWhatItDid) {
  const Case cases[] = {
      {"2(x-3)=4", "2x-6=4", "〇 かっこをはずす"},
      {"7-(x+2)=1", "7-x-2=1", "〇 かっこをはずす"},
      {"2(5x/3-6)=3-(5-4x)", "10x/3-12=3-5+4x", "〇 かっこをはずす"},
      // The tutor's own rows typed back: the products first, then worked out.
      {"3(x+2)=3+x", "3*x+3*2=3+x", "〇 かっこをはずす"},
      {"3*x+3*2=3+x", "3x+6=3+x", "〇 計算"},
      {"-(x-5)=2(3-x)", "-1*x-1*(-5)=2*3+2*(-x)", "〇 かっこをはずす"},
      {"-1*x-1*(-5)=2*3+2*(-x)", "-x+5=6-2x", "〇 計算"},
      {"2*3x=12", "6x=12", "〇 計算"},
      // Denominators first, brackets kept; by 10 for decimals; by a multiple of both.
      {"2(x+1)/3=4", "2(x+1)=12", "〇 分母をはらう"},
      {"0.3x+0.6=0.2x-1", "3x+6=2x-10", "〇 分母をはらう"},
      {"x/2+x/3=5", "3x+2x=30", "〇 分母をはらう"},
      {"x/4+x/6=1", "6x+4x=24", "〇 分母をはらう"},
      {"x/2.5+1=2", "x+2.5=5", "〇 分母をはらう"},
      // By a denominator whose term keeps it, as a decimal over it does.
      {"37.9x/11+1=2", "416.9x/11+11=22", "〇 分母をはらう"},
      {"x/4+1=2", "2x/4+2=4", "〇 変形"},
      // Numbers first, x first, to the right, the sides swapped.
      {"10x-36=9-15+12x", "10x-12x=9-15+36", "〇 移項"},
      {"3x+5=x+9", "3x-x+5=9", "〇 移項"},
      {"3x+5=x+9", "5-9=x-3x", "〇 移項"},
      {"x+5=12", "12-5=x", "〇 移項"},
      {"10x-12x=9-15+36", "-2x=30", "〇 計算"},
      {"3x+2x=7-2", "5x=5", "〇 計算"},
      {"x/2+x/3=5", "5x/6=5", "〇 計算"},
      // A common factor early, a negative coefficient.
      {"4x+6=10", "2x+3=5", "〇 割る"},
      {"-2x+4=6", "x-2=-3", "〇 割る"},
      // More than one at once, or something else.
      {"3x+4=10", "3x=6", "〇 変形"},
      {"2(x+1)=x", "2x+2-x=0", "〇 変形"},
      {"x+5=12", "5+x=12", "〇 変形"},
      {"2x=4", "4x=8", "〇 変形"},
      // A line without x is a line of working too.
      {"x+1=x+2", "x-x=2-1", "〇 移項"},
      {"x+1=x+2", "0=1", "〇 変形"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(verdictOf(c.equation, c.line).text, c.verdict) << c.equation << " -> " << c.line;
  }
}

TEST(Steps, WhatChangedIsRed) {
  // The moved terms, as the transposition shows them; the row from column 30.
  EXPECT_EQ(verdictOf("3x+5=x+9", "3x-x=9-5").row, row("〇 移項", "3ｘ-ｘ = 9-5", "...rrr....rr"));
  EXPECT_EQ(verdictOf("10x-12x=9-15+36", "-2x=30").row, row("〇 計算", "-2ｘ = 30", "rrrr...rr"));
}

TEST(Steps, LastLine) {
  // Finished: x alone = a whole number, a decimal or a fraction in lowest terms, with a
  // sign or in one bracket. A right value in another form is the step it was.
  const Case cases[] = {
      {"4x=12", "x=3", "〇 正解"},        {"4x=12", "3=x", "〇 正解"},
      {"10x=6.85", "x=0.685", "〇 正解"}, {"3x=5", "x=5/3", "〇 正解"},
      {"2x=-12", "x=-(6)", "〇 正解"},    {"2x=-12", "x=(-6)", "〇 正解"},
      {"2x=8", "x=+4", "〇 正解"},        {"2x=8", "x=4.0", "〇 正解"},
      {"3x=-5", "x=-5/3", "〇 正解"},     {"3x=-5", "-5/3=x", "〇 正解"},
      {"4x=12", "x=12/4", "〇 割る"},     {"4x=12", "x=6/2", "〇 割る"},
      {"3x=5", "x=10/6", "〇 割る"},      {"4x=16", "x=4/1", "〇 割る"},
      {"8x=6", "x=6/8", "〇 割る"},       {"5x=10", "5x/5=10/5", "〇 割る"},
      {"3(x-2)=9", "x-2=3", "〇 割る"},   {"2(x+1)=4", "x+1=2", "〇 割る"},
      {"2x=12", "x=-(-6)", "〇 割る"},    {"6x=1", "x=0.5/3", "〇 割る"},
      {"x+1=3", "(x)=2", "〇 変形"},
      // A product not yet worked out is not the answer.
      {"2x=12", "x=2*3", "〇 割る"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(verdictOf(c.equation, c.line).text, c.verdict) << c.equation << " -> " << c.line;
  }
  EXPECT_EQ(verdictOf("4x=12", "x=3").after[0].text, "正しい式 1 行、まちがい 0 回、ヒント 0 回");
  // Past the denominator's row, the form to write; the equation stays open.
  const auto reduced = verdictOf("4x=12", "x=12/4");
  ASSERT_EQ(reduced.after.size(), 2u);
  EXPECT_EQ(reduced.after[0].text, at(36, "4"));
  EXPECT_EQ(reduced.after[1].text, "12/4 は約分すると 3 です。答えは ｘ = 3 と書きましょう");
  EXPECT_EQ(verdictOf("8x=6", "x=6/8").after[1].text,
            "6/8 は約分すると 3/4 です。答えは ｘ = 3/4 と書きましょう");
  EXPECT_EQ(verdictOf("3x=-12", "x=-(12/3)").after[0].text,
            "12/3 は約分すると 4 です。答えは ｘ = -4 と書きましょう");
}

// The rows from the first one starting with `from` to the end.
std::vector<std::string> textsFrom(const std::vector<ScreenRow>& rows, const std::string& from) {
  std::vector<std::string> out;
  bool on = false;
  for (const ScreenRow& r : rows) {
    on = on || r.text == from;
    if (on) out.push_back(r.text);
  }
  return out;
}

TEST(Steps, WordsForNoAndEverySolutionAndTheSummary) {
  const auto rows = practiceRows(
      "x+1=x+2\n不定\n不能\n\n2x+3=x+5\n2x-x=5+3\n2x-x=5-3\nx=3\nx=2\n\nx+x=2x\n不定\n");
  const std::vector<std::string> expected = {
      "次の式を入力しなさい? 不定",
      "✕ x+1 = x+2 は、ｘ がどんな値でも成り立たないので「不能」です",
      "次の式を入力しなさい? 不能",
      "",
      "〇 正解                       不能",
      "正しい式 1 行、まちがい 1 回、ヒント 0 回",
      std::string(79, '-'),
      "",
      "一次方程式を入力しなさい?",
      "一次方程式を入力しなさい? 2x+3=x+5",
  };
  const std::vector<std::string> got = textsFrom(rows, "次の式を入力しなさい? 不定");
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + expected.size()), expected);
  const std::vector<std::string> tail = textsFrom(rows, "次の式を入力しなさい? x=2");
  ASSERT_GE(tail.size(), 4u);
  EXPECT_EQ(tail[2], "〇 正解                       ｘ = 2");
  EXPECT_EQ(tail[3], "正しい式 2 行、まちがい 2 回（移項の符号、計算）、ヒント 0 回");
  EXPECT_EQ(textsFrom(rows, "〇 正解                       不定").size(), 5u);
}

TEST(Steps, AnUnreducedAnswerLeavesTheEquationOpen) {
  // The next line is a line of working of the same equation.
  const auto rows = practiceRows("3x=12\nx=12/3\nx=4\n");
  const std::vector<std::string> next = textsFrom(rows, "次の式を入力しなさい? x=4");
  ASSERT_GE(next.size(), 4u);
  EXPECT_EQ(next[2], "〇 正解                       ｘ = 4");
  EXPECT_EQ(next[3], "正しい式 2 行、まちがい 0 回、ヒント 0 回");
  // A blank line or the end of the input right after it closes the equation with its
  // summary, no solution shown; anything else typed first leaves it open.
  const std::string reduced = "12/3 は約分すると 4 です。答えは ｘ = 4 と書きましょう";
  const std::vector<std::string> closed = {reduced, "次の式を入力しなさい?",
                                           "正しい式 1 行、まちがい 0 回、ヒント 0 回、約分わすれ 1 回",
                                           std::string(79, '-'), ""};
  EXPECT_EQ(textsFrom(practiceRows("3x=12\nx=12/3\n"), reduced), closed) << "at the end";
  std::vector<std::string> atBlank = closed;
  atBlank.push_back("一次方程式を入力しなさい? 2x=4");
  const std::vector<std::string> afterBlank =
      textsFrom(practiceRows("3x=12\nx=12/3\n\n2x=4\n"), reduced);
  ASSERT_GE(afterBlank.size(), atBlank.size());
  EXPECT_EQ(std::vector<std::string>(afterBlank.begin(), afterBlank.begin() + atBlank.size()),
            atBlank);
  const std::vector<std::string> wrongFirst =
      textsFrom(practiceRows("3x=12\nx=12/3\nx=5\n\n"), reduced);
  for (const std::string& row : wrongFirst) EXPECT_EQ(row.find("約分わすれ"), std::string::npos);
}

TEST(Steps, BadLinesGetTheParsersErrorsAndTheSamePrompt) {
  const auto rows = practiceRows("2x=4\n2x=\n(x\n2y=4\n\n");
  const std::vector<std::string> got = textsFrom(rows, "次の式を入力しなさい? 2x=");
  const std::vector<std::string> expected = {
      "次の式を入力しなさい? 2x=",  "error 右辺がない",
      "次の式を入力しなさい? (x",   "error = がない",
      "error 右辺がない",           "error ) が足りない",
      "次の式を入力しなさい? 2y=4", "error 文字「y」がある",
      "次の式を入力しなさい?",
  };
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + expected.size()), expected);
}

TEST(Steps, HintsInTurnThenTheTutorsRowThenGivingUp) {
  const auto rows = practiceRows("x/2+1/3=1\n?\n?\n?\n?\n?\n\n");
  const std::vector<std::string> got = textsFrom(rows, "次の式を入力しなさい? ?");
  const std::vector<std::string> expected = {
      "次の式を入力しなさい? ?",
      "分母をはらいましょう",
      "次の式を入力しなさい? ?",
      "両辺に 6 をかけます",
      "次の式を入力しなさい? ?",
      "",
      "両辺を 6 倍して               6*x/2+6*1/3 = 6*1",
      "",
      "  分母をはらう                3ｘ+2 = 6",
  };
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + expected.size()), expected);
  // The next hints start again from the tutor's row: what to move, how.
  const std::vector<std::string> later = textsFrom(rows, "移項しましょう");
  ASSERT_FALSE(later.empty()) << "no hint to move";
  ASSERT_GE(later.size(), 3u);
  EXPECT_EQ(later[2], "+2 を右辺に移項します");
  // Given up: the rest of the solution, the summary, then the closing rule.
  const std::vector<std::string> end = textsFrom(rows, "左辺、右辺をそれぞれ計算する  3ｘ = 4");
  ASSERT_GE(end.size(), 4u);
  EXPECT_EQ(end[0], "左辺、右辺をそれぞれ計算する  3ｘ = 4");
  EXPECT_EQ(end.back(), "一次方程式を入力しなさい?");
}

}  // namespace
