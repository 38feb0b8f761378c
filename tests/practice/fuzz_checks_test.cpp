// The practice fuzz target's rules (fuzz/practice_checks.h): sessions of every kind of
// answer, and those the fuzzer found on the edge of a rule, keep them; answers that break
// one are told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../fuzz/practice_checks.h"

namespace practice {
namespace {

TEST(PracticeFuzzChecks, SessionsKeepEveryRule) {
  const std::vector<std::vector<std::string>> kSessions = {
      // A mistake with its substitution, steps, and the answer with its tally.
      {"2(x-2)=x+3", "2x-2=x+3", "2x-4=x+3", "2x-x=3+4", "x=7"},
      // Stacked fractions; an answer that reduces; the next equation after the last.
      {"x/3+2=5", "x+2=15", "x+6=15", "x=9", "14x=7", "x=7/14"},
      // A problem drawn, and a hint on it.
      {"?", "?", "x=1"},
      // No solution said wrongly, then rightly.
      {"x+1=x+2", "不定", "不能"},
      // Errors at both prompts, one that the prompt continues, and the three hints.
      {"2x+=3", "3x+4=10", "2x@=1", "3x=1.5.5", "?", "?", "?", "x=2"},
      // Found by fuzzing: a mistake whose substitution overflows shows the error in its place.
      {"--(8-0.00000000000000000000155-45.X+22/64/2)-(0.0000000000000000000010x)+1=1",
       "-(0.0000000000000000000010x)+1=1--(8-0.00000000000000000000155-45.X+22/64/2)"},
      // ... a shown step whose denominators stand on the row of the next prompt.
      {"x/1-2=-5x-73.x", "?", "?", "?", "?"},
      // ... a substitution and a line of working too long for one row.
      {"707755x/9+9(8-0.000000000000050+1)+1=1", "+9(8-0.000000000000050+1)+1=1707755x/9",
       "--956879(-2)/.695-(68.x/6/10+577)-x=-x+-(-1+1)+1"},
      // ... a hint on a shown step's row, whose next step overflows.
      {"+4*(3+4)/2+x/723282=-(+2x/2/2/2/2/61.)/2/2/2/2/2/2/2/827-8(4+-2)+-3+x/40", "?", "?", "?",
       "?", "x=1"},
  };
  for (const auto& lines : kSessions) {
    EXPECT_EQ(fuzzing::practiceFault(fuzzing::PracticeRun(lines)), "") << lines.front();
  }
}

TEST(PracticeFuzzChecks, AnswersWithoutOneVerdictBreakARule) {
  const std::string separator(79, '-');
  const std::string terms(30, ' ');
  const struct {
    std::vector<std::string> rows;
    const char* broken;
  } kCases[] = {
      {{}, "no verdict"},
      {{"", terms + "ｘ = 1"}, "a line drawn without a verdict"},
      {{"error + か - の後に項がない", "〇 移項"}, "a row among the errors"},
      {{"", "〇 移項" + terms + "ｘ = 1", "✕ 前の式と解が変わっています"}, "a second verdict"},
      {{"✕ 前の式と解が変わっています", "error 桁数が多すぎます", "x"}, "a verdict and an error"},
      {{"✕ 前の式と解が変わっています", "次"}, "a row after a mistake's substitution"},
      {{"", "〇 移項" + terms + "ｘ = 1", "正しい式 1 行、まちがい 0 回、ヒント 0 回"},
       "a row after a step"},
      {{"", "〇 正解" + terms + "ｘ = 1"}, "the last line without its tally"},
      {{"", "〇 正解" + terms + "ｘ = 1", "正しい式 1 行、まちがい 0 回、ヒント 0 回", separator,
        ""},
       ""},
      // A tally too wide for one row goes on to the next.
      {{"", "〇 正解" + terms + "ｘ = 1", "正しい式 1 行、", "　ヒント 0 回", separator, ""}, ""},
      {{"", "〇 正解" + terms + "ｘ = 1", "正しい式 1 行、", "ヒント 0 回", separator, ""},
       "the last line without its tally"},
  };
  for (const auto& c : kCases) {
    const std::string fault = fuzzing::stepFault({true, c.rows, {}}, "x=1");
    EXPECT_EQ(fault.substr(0, std::string(c.broken).size()), c.broken)
        << (c.rows.empty() ? "" : c.rows.back());
    if (*c.broken == '\0') {
      EXPECT_EQ(fault, "");
    }
  }
}

}  // namespace
}  // namespace practice
