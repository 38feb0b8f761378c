// Judging a line of working against the line before it: which step it was, and whether it
// is the last line (what changed is told by pairing.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "practice/pairing.h"
#include "practice/work_line.h"
#include "steps/step_table.h"

namespace practice {

// "〇 " and the step's name in the table ("〇 かっこをはずす", "〇 移項", ...); "〇 変形" for
// nothing: more than one step at once, or something else.
std::string_view verdictHeading(std::optional<steps::StepId> step);

// The step that turned `prev` into `next`, two lines with the same solutions: told from
// what moved, what was multiplied and what was combined; nothing when it was more than
// one step or none of them.
std::optional<steps::StepId> recogniseStep(const WorkLine& prev, const WorkLine& next);

// A last line: x on one side and one number on the other.
struct Answer {
  Rational value;
  // "12/3 は 4 と約分できます" when the number was typed as a fraction of whole numbers
  // that is not in lowest terms; empty otherwise.
  std::string reduction;
};
std::optional<Answer> answerOf(const WorkLine& line);

}  // namespace practice
