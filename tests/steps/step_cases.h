// For the tests of the table of steps, in the tutor and in practice mode: an equation for
// each step on which that step alone acts, and a step of the tests' own that swaps the
// sides of an equation written backwards, with a copy of the table that has it.
#pragma once

#include <array>

#include "render/term_row.h"
#include "steps/step_table.h"

namespace testing_support {

struct OneStepCase {
  steps::StepId id;
  const char* equation;  // the step alone acts on it as the tutor solves it
};

inline constexpr OneStepCase kOneStepCases[] = {
    {steps::StepId::kBrackets, "(x)=1"}, {steps::StepId::kDenominators, "x/2=1/2"},
    {steps::StepId::kTranspose, "1=-x"}, {steps::StepId::kTotals, "2x-x=1"},
    {steps::StepId::kSolve, "2x=4"},
};

// Acts on an equation whose x terms are all on the right and whose numbers are all on
// the left, such as 4=2x.
inline bool swapActs(const model::TermTable& t) {
  bool xOnLeft = false;
  bool numberOnRight = false;
  bool xOnRight = false;
  for (const model::Term& term : t.terms()) {
    const bool right = term.side == model::Side::kRight;
    xOnLeft |= term.isX && !right;
    numberOnRight |= !term.isX && right;
    xOnRight |= term.isX && right;
  }
  return xOnRight && !xOnLeft && !numberOnRight;
}

inline constexpr screen::CellText kSwapHeading = "両辺を入れかえる";

// Swaps the sides and shows the equation so, as a step does: heading, terms, line end.
inline void runSwap(screen::Console& c, steps::StepWork& work) {
  if (!swapActs(work.table)) return;
  // The right side's terms first, so that each side's terms stay together.
  model::TermTable swapped = work.table;
  int n = 0;
  for (const model::Side from : {model::Side::kRight, model::Side::kLeft}) {
    for (const model::Term& term : work.table.terms()) {
      if (term.side != from) continue;
      swapped.at(n) = term;
      swapped.at(n++).side = from == model::Side::kRight ? model::Side::kLeft : model::Side::kRight;
    }
  }
  work.table = swapped;
  c.endLine();
  c.write(kSwapHeading);
  c.tabTo(render::kTermColumn);
  render::TermRow row(c);
  for (const model::Term& term : work.table.terms()) row.write(term, {});
  c.endLine();
}

// An id of none of the five steps.
inline constexpr steps::StepId kSwapId = static_cast<steps::StepId>(100);

inline constexpr steps::StepEntry kSwapStep = {
    kSwapId, kSwapHeading, "入れかえ", "両辺を入れかえましょう", swapActs, runSwap};

// steps::kSteps with the swap before the transposition.
inline constexpr std::array<steps::StepEntry, 6> kStepsWithSwap = {
    steps::kSteps[0], steps::kSteps[1], kSwapStep,
    steps::kSteps[2], steps::kSteps[3], steps::kSteps[4],
};

}  // namespace testing_support
