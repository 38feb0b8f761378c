// Hints from the tutor's own table of steps: which step is next on a line, what it does
// with the line's numbers, and the step itself.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "model/term_table.h"
#include "practice/work_line.h"
#include "screen/console.h"
#include "steps/step_table.h"

namespace practice {

// The first step of `stepList` that acts on `line`; nullptr when none does (x alone on
// the left with coefficient 1).
const steps::StepEntry* nextStep(const WorkLine& line,
                                 std::span<const steps::StepEntry> stepList = steps::kSteps);
// The first hint: what to do next, the step's own hint ("かっこをはずしましょう", ...); with
// no step next, the solve step's.
std::string whatHint(const steps::StepEntry* step);
// The second hint: how, with the line's own numbers ("両辺に 12 をかけます", ...); with no
// step next, or a step practice has no words of its own for, as for the solve step.
std::string howHint(const steps::StepEntry* step, const WorkLine& line);

// The third hint: `step` (one of `stepList`, or nullptr) drawn as the tutor draws it, on
// `c`, the denominators cleared by their least common multiple; the steps before it,
// which act on nothing, run too for what they pass on. Returns the line it leaves, or
// nothing when that was the last one (the answer or a verdict shown, or no step).
std::optional<model::TermTable> showStep(
    screen::Console& c, const steps::StepEntry* step, const model::TermTable& line,
    std::span<const steps::StepEntry> stepList = steps::kSteps);

}  // namespace practice
