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

// A line x = a number (or a number = x), x typed alone and the number alone or in one
// bracket with at most one minus in all.
struct Answer {
  Rational value;
  // Empty for a finished answer: the number a whole number, a decimal or a fraction of
  // whole numbers in lowest terms over more than 1. For a fraction of whole numbers that
  // is not, the line that asks for it reduced: "12/3 は約分すると 4 です。答えは ｘ = 4
  // と書きましょう"; the line is then a step, and the equation goes on.
  std::string reduction;
  bool finished() const { return reduction.empty(); }
};
// The answer that `line` is; nothing for any other line (5x/5=10/5, x=-(-6), x=0.5/3).
std::optional<Answer> answerOf(const WorkLine& line);

}  // namespace practice
