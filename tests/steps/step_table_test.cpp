// The table of steps in the tutor: each step's acts() against what its run shows, an
// equation for each step on which it alone acts, and a step added to a copy of the table.
#include "steps/step_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "equation_generator.h"
#include "steps/step_cases.h"
#include "support/screen.h"
#include "tutor/parser.h"
#include "tutor/tutor.h"

namespace steps {
namespace {

using testing_support::MemoryConsole;

model::TermTable parsed(const std::string& equation) {
  MemoryConsole mc;
  std::optional<model::TermTable> t = tutor::parseEquation(mc.console(), equation);
  EXPECT_TRUE(t) << equation;
  return t.value_or(model::TermTable{});
}

bool sameTerms(const model::TermTable& a, const model::TermTable& b) {
  return std::ranges::equal(a.terms(), b.terms());
}

// One step's turn as the tutor runs the steps in order: what acts() said beforehand,
// whether the run wrote anything (each on a console of its own), whether it changed the
// table, and whether it stopped on a number too long.
struct Turn {
  bool acts;
  bool wrote;
  bool changed;
  bool overflowed;
};

std::vector<Turn> turns(const std::string& equation, std::span<const StepEntry> stepList) {
  model::TermTable t = parsed(equation);
  StepWork work{t};
  std::vector<Turn> out;
  for (const StepEntry& step : stepList) {
    const model::TermTable before = t;
    Turn turn{.acts = false, .wrote = false, .changed = false, .overflowed = false};
    bool actsOverflowed = false;
    try {
      turn.acts = step.acts(t);
    } catch (const number::OverflowError&) {
      actsOverflowed = true;
    }
    MemoryConsole mc;
    try {
      step.run(mc.console(), work);
    } catch (const number::OverflowError&) {
      turn.overflowed = true;
    }
    // acts() stops on a number too long only where the run does.
    if (actsOverflowed) {
      EXPECT_TRUE(turn.overflowed) << equation;
      turn.acts = true;
    }
    const screen::Console& c = mc.console();
    turn.wrote = !mc.allRows().empty() || c.cursorRow() != 0 || c.cursorColumn() != 0;
    turn.changed = !sameTerms(before, t);
    out.push_back(turn);
    if (turn.overflowed) break;
  }
  return out;
}

// Whether each step of `equation`'s turns acted exactly when acts() said it would; counts
// in `acted` the steps that did.
void expectActsAsRun(const std::string& equation, int (&acted)[5]) {
  const std::vector<Turn> got = turns(equation, kSteps);
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(equation + ", step " + std::to_string(i));
    // A run stopped on a number too long may have written nothing yet.
    if (!got[i].overflowed) {
      EXPECT_EQ(got[i].acts, got[i].wrote);
    }
    if (!got[i].acts) {
      EXPECT_FALSE(got[i].changed || got[i].overflowed);
    }
    acted[i] += got[i].acts;
  }
}

TEST(StepTable, ActsSaysWhetherTheRunShowsOrChangesAnything) {
  int acted[5] = {};
  // Denominators that 1 is a multiple of, which the denominator step leaves to the
  // totals; x alone, with coefficient 1, 0 or -1; x on the right.
  for (const char* equation : {"x/0.5=1", "x/0.25+1=2", "2x/0.5=3/0.2", "(x)/0.5=1", "x=5", "0x=0",
                               "0x=3", "-x=3", "5=x", "x=2-1", "(x)=(1)"}) {
    expectActsAsRun(equation, acted);
  }
  equations::Generator generator(31, equations::awkward(1));
  constexpr int kEquations = 3000;
  for (int n = 0; n < kEquations; ++n) expectActsAsRun(generator.next().text, acted);
  // Each step both acts and does not on some of them.
  for (const int count : acted) {
    EXPECT_GT(count, 0);
    EXPECT_LT(count, kEquations);
  }
}

// The rows of the tutor's solution of `equation`.
std::vector<std::string> solution(const std::string& equation) {
  std::vector<std::string> rows;
  for (const testing_support::ScreenRow& r : testing_support::typedRows(equation + "\n")) {
    rows.push_back(r.text);
  }
  return rows;
}

bool shows(const std::vector<std::string>& rows, std::string_view text) {
  return std::ranges::any_of(rows, [&](const std::string& r) { return r.find(text) != r.npos; });
}

TEST(StepTable, EachStepAloneOnAnEquationShowsItsHeadingAlone) {
  for (const testing_support::OneStepCase& c : testing_support::kOneStepCases) {
    SCOPED_TRACE(c.equation);
    const std::vector<Turn> got = turns(c.equation, kSteps);
    ASSERT_EQ(got.size(), kSteps.size());
    const std::vector<std::string> rows = solution(c.equation);
    for (size_t i = 0; i < kSteps.size(); ++i) {
      const bool alone = kSteps[i].id == c.id;
      EXPECT_EQ(got[i].acts, alone) << "step " << i;
      EXPECT_EQ(shows(rows, kSteps[i].heading.text), alone) << "step " << i;
    }
  }
}

TEST(StepTable, AStepAddedToACopyOfTheTableRunsInItsPlace) {
  model::TermTable t = parsed("4=2x");
  MemoryConsole mc;
  tutor::solveTable(mc.console(), t, testing_support::kStepsWithSwap);
  const std::vector<std::string> expected = {
      "",
      testing_support::row("両辺を入れかえる", "2ｘ = 4").text,
      "",
      testing_support::row("両辺をｘの係数 2 で割る", "ｘ = 2").text,
  };
  EXPECT_EQ(mc.lines(), expected);
  // Without it the transposition takes the equation.
  EXPECT_TRUE(shows(solution("4=2x"), stepEntry(StepId::kTranspose).heading.text));
}

TEST(StepTable, TheTutorsOwnRunOfTheTableIsTheLoopOverIt) {
  equations::Generator generator(7, equations::awkward(1));
  for (int n = 0; n < 500; ++n) {
    const std::string equation = generator.next().text;
    model::TermTable direct = parsed(equation);
    model::TermTable looped = direct;
    MemoryConsole a;
    MemoryConsole b;
    tutor::solveTable(a.console(), direct);
    tutor::solveTable(b.console(), looped, kSteps);
    EXPECT_EQ(a.lines(), b.lines()) << equation;
  }
}

}  // namespace
}  // namespace steps
