// The table of steps in practice mode: the first hint on an equation is the step that
// alone acts on it, a step added to a copy of the table is hinted and shown, and a line
// on which no step acts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "practice/hints.h"
#include "practice/work_line.h"
#include "practice_fixture.h"
#include "steps/step_cases.h"
#include "support/session.h"
#include "tutor/parser.h"

namespace practice {
namespace {

using steps::StepEntry;
using testing_support::MemoryConsole;

WorkLine lineOf(const std::string& equation) {
  MemoryConsole mc;
  std::optional<model::TermTable> t = tutor::parseEquation(mc.console(), equation);
  EXPECT_TRUE(t) << equation;
  return WorkLine(t.value_or(model::TermTable{}));
}

TEST(StepTable, TheFirstHintIsTheStepThatAloneActs) {
  for (const testing_support::OneStepCase& c : testing_support::kOneStepCases) {
    SCOPED_TRACE(c.equation);
    const StepEntry& step = steps::stepEntry(c.id);
    EXPECT_EQ(nextStep(lineOf(c.equation)), &step);
    const std::vector<testing_support::ScreenRow> rows =
        testing_support::practiceRows(std::string(c.equation) + "\n?\n");
    size_t r = 0;
    while (r < rows.size() && rows[r].text != "次の式を入力しなさい? ?") ++r;
    ASSERT_LT(r + 1, rows.size());
    EXPECT_EQ(rows[r + 1].text, step.whatHint);
  }
}

TEST(StepTable, AStepAddedToACopyOfTheTableIsHintedAndShown) {
  const WorkLine line = lineOf("4=2x");
  const auto& withSwap = testing_support::kStepsWithSwap;
  EXPECT_EQ(nextStep(line)->id, steps::StepId::kTranspose);
  const StepEntry* next = nextStep(line, withSwap);
  ASSERT_EQ(next, &withSwap[2]);
  EXPECT_EQ(whatHint(next, line), "両辺を入れかえましょう");
  // Practice has no words of its own for it: the first hint again.
  EXPECT_EQ(howHint(next, line), "両辺を入れかえましょう");
  MemoryConsole mc;
  const std::optional<DrawnLine> after = showStep(mc.console(), next, line, withSwap);
  ASSERT_TRUE(after);
  EXPECT_EQ(mc.lines(), (std::vector<std::string>{
                            "", testing_support::row("両辺を入れかえる", "2ｘ = 4").text}));
  EXPECT_EQ(nextStep(WorkLine(after->table), withSwap)->id, steps::StepId::kSolve);
}

TEST(StepTable, NoStepActsOnTheAnswerAndTheHintsSaySo) {
  const WorkLine line = lineOf("x=5");
  EXPECT_EQ(nextStep(line), nullptr);
  EXPECT_EQ(whatHint(nullptr, line), "もう答えです。ｘ = 5 と書いてあります");
  EXPECT_EQ(howHint(nullptr, line), "もう答えです。ｘ = 5 と書いてあります");
  MemoryConsole mc;
  EXPECT_FALSE(showStep(mc.console(), nullptr, line));
  EXPECT_TRUE(mc.lines().empty());
}

}  // namespace
}  // namespace practice
