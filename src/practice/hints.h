// What the tutor's own next step is from a line, for hints: told by running the steps
// themselves on a copy of the line, where nothing is shown.
#pragma once

#include <string>

#include "model/term_table.h"
#include "practice/work_line.h"
#include "screen/console.h"

namespace practice {

enum class NextStep { kBrackets, kDenominators, kTranspose, kTotals, kSolve, kNone };

// The first of the five steps that has anything to do on `line`.
NextStep nextStep(const WorkLine& line);
// The first hint: what to do next ("かっこをはずしましょう", ...).
std::string whatHint(NextStep step);
// The second hint: how, with the line's own numbers ("両辺に 12 をかけます", ...).
std::string howHint(NextStep step, const WorkLine& line);

// The third hint: the step itself, drawn as the tutor draws it, on `c`. Returns the line
// it leaves, or nothing when that was the last one (the answer or a verdict shown).
std::optional<model::TermTable> showStep(screen::Console& c, NextStep step,
                                         const model::TermTable& line);

}  // namespace practice
