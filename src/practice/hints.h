// Hints from the tutor's own table of steps, in practice mode's order and with its own
// multiplier: which step is next on a line, what it does with the line's numbers, and the
// step itself.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "model/term_table.h"
#include "practice/clearing.h"
#include "practice/work_line.h"
#include "screen/console.h"
#include "steps/step_table.h"

namespace practice {

// The first step of `stepList` that acts on `line` in practice: those of practice rank 0
// first, then the others, each in the list's order; one with a practice multiplier acts
// where that is not 1. nullptr when none does (x alone on the left with coefficient 1).
const steps::StepEntry* nextStep(const WorkLine& line,
                                 std::span<const steps::StepEntry> stepList = steps::kSteps);
// The first hint: what to do next. On a line x = a number, that it is the answer
// ("もう答えです。ｘ = 4 と書いてあります") or to reduce it ("約分しましょう"); otherwise the
// step's own hint ("分母をはらいましょう", ...), for decimals alone "両辺を 10
// 倍して小数をなくしましょう"; with no step next, the solve step's.
std::string whatHint(const steps::StepEntry* step, const WorkLine& line);
// The second hint: how, with the line's own numbers ("両辺に 12 をかけます", "分子と分母を 3
// で割ります", ...); on a finished answer the first hint again; with no step next, or a
// step practice has no words of its own for, that step's first hint.
std::string howHint(const steps::StepEntry* step, const WorkLine& line);

// The third hint: `step` (one of `stepList`, or nullptr) drawn on `c`, by practice's own
// rows where it has a practice multiplier, else as the tutor draws it (the steps before
// it, which act on nothing, run too for what they pass on); on an answer left unreduced,
// the reduced answer. Returns the line it leaves, which may be a finished answer (a
// clearing that gives x=12); nothing when the step showed the answer or a verdict, or
// there was none to show. OverflowError as the step gives it.
std::optional<DrawnLine> showStep(screen::Console& c, const steps::StepEntry* step,
                                  const WorkLine& line,
                                  std::span<const steps::StepEntry> stepList = steps::kSteps);

// The rest of the solution from `line`, as one third hint after another shows it, up to
// the answer or a verdict. OverflowError as a step gives it.
void showSolution(screen::Console& c, const WorkLine& line,
                  std::span<const steps::StepEntry> stepList = steps::kSteps);

}  // namespace practice
