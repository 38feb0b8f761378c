// What the main loop itself writes: banner, instructions, prompt, separators and echo.
#include <gtest/gtest.h>

#include "screen/text.h"
#include "support/session.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

using testing_support::MemoryConsole;

// Runs whole sessions and pins the rows around the solution steps: banner, prompt, echo and
// separators. The banner test reads the window, where trailing blanks are kept, so this table ends
// with the blank after the prompt; the other tests read lines(), which drops it.
const char* const kBanner[] = {
    "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+",
    " 一次方程式の解き方をマスターしよう！",
    "+-+-+-+-+-+-+-+-+-+-+-+-+-+(r.Vanst)+",
    "",
    "変数は，ｘだけです。項は最高１１個まで",
    "式の入力で，エンターキーのみだと終了",
    "分数の書き方・・３分の２は 2/3 ,５分の２ｘは 2x/5",
    "小数も可能。桁数が多すぎると正確に答えが出ない。",
    "かっこは１重のみ・・(2x-3) ,3(3x/5+5/2) ",
    "付け加えたり，変更があったりしたものは，赤字で表示",
    "(例) 2x-6=3  2(5x/3-6)=3-(5-4x)",
    "",
    "一次方程式を入力しなさい? ",
};

TEST(Banner, InstructionsAndPromptCharacterForCharacter) {
  MemoryConsole mc("");
  EXPECT_EQ(runTutor(mc.console()), 0);
  for (int r = 0; r < 13; ++r) EXPECT_EQ(mc.windowText(r), kBanner[r]) << r;
  for (int r : {0, 1, 2}) EXPECT_EQ(screen::textWidth(mc.windowText(r)), 37) << r;
  EXPECT_EQ(mc.windowColours(1), std::string(37, '.'));
  EXPECT_EQ(mc.writer().clears, 1);
}

TEST(Banner, EmptyFirstLineAndEndOfInputBothEndAtOnce) {
  for (const char* input : {"\n", "", "\nx=1\n"}) {
    MemoryConsole mc(input);
    EXPECT_EQ(runTutor(mc.console()), 0) << input;
    const auto lines = mc.lines();
    // Twelve banner rows and one prompt. In the third input x=1 follows an empty line and must not
    // be reached.
    ASSERT_EQ(lines.size(), 13u) << input;
    EXPECT_EQ(lines.back(), "一次方程式を入力しなさい?") << input;
  }
}

TEST(Echo, SplitsAtTheFirstEqualsFromColumn30AsTyped) {
  const struct {
    const char* input;
    const char* echo;
  } kCases[] = {
      {"2X=6", "一 次 方 程 式                2X = 6"},
      {"-x/2=X/3", "一 次 方 程 式                -x/2 = X/3"},
  };
  for (const auto& c : kCases) {
    MemoryConsole mc(std::string(c.input) + "\n");
    runTutor(mc.console());
    const auto lines = mc.lines();
    ASSERT_GT(lines.size(), 15u) << c.input;
    EXPECT_EQ(lines[12], std::string("一次方程式を入力しなさい? ") + c.input);
    EXPECT_EQ(lines[13], std::string(79, '-'));
    EXPECT_EQ(lines[14], c.echo);
    // find counts bytes: the heading takes 19 bytes but 14 columns, so 16 blanks put the term at
    // byte 35, which is column 30.
    EXPECT_EQ(lines[14].find(c.input[0]), std::string("一 次 方 程 式").size() + 16);
    // Counted from the end, since the number of step rows above depends on the equation.
    EXPECT_EQ(lines[lines.size() - 3], std::string(79, '-'));
    EXPECT_EQ(lines[lines.size() - 2], "");
  }
}

}  // namespace
}  // namespace tutor
