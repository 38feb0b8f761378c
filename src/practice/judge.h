// Judging a line of working against the line before it: whether it keeps the solutions,
// which step it was, what changed, and whether it is the last line.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "practice/work_line.h"
#include "steps/step_table.h"

namespace practice {

// "〇 " and the step's name in the table ("〇 かっこをはずす", "〇 移項", ...); "〇 変形" for
// nothing: more than one step at once, or something else.
std::string_view verdictHeading(std::optional<steps::StepId> step);

// One mark per term of a line (its table row), such as the terms to show in red.
using TermMarks = std::array<bool, model::TermTable::kRows>;

// A term as the comparisons see it.
struct FlatTerm {
  bool isX = false;
  Side side = Side::kLeft;
  Rational value;
};
// The terms of a line.
struct FlatLine {
  std::array<FlatTerm, model::TermTable::kRows> terms;
  int count = 0;
  std::span<const FlatTerm> view() const { return {terms.data(), static_cast<size_t>(count)}; }
  void push(const FlatTerm& t) { terms[count++] = t; }
};
FlatLine flatten(const WorkLine& line);

// The step that turned `prev` into `next`, two lines with the same solutions: told from
// what moved, what was multiplied and what was combined; nothing when it was more than
// one step or none of them.
std::optional<steps::StepId> recogniseStep(const WorkLine& prev, const WorkLine& next);

// The terms of `next` that `prev` does not have on the same side with the same value.
TermMarks changedTerms(const WorkLine& prev, const WorkLine& next);

// The terms of `line` where it differs from `right`, a line that does the same step
// right: terms matched side for side (or moved across with their signs changed) are
// not marked, nor terms whose sum is what the unmatched terms of `right` add up to.
TermMarks differingTerms(const WorkLine& line, std::span<const FlatTerm> right);

// A last line: x on one side and one number on the other.
struct Answer {
  Rational value;
  // "12/3 は 4 と約分できます" when the number was typed as a fraction of whole numbers
  // that is not in lowest terms; empty otherwise.
  std::string reduction;
};
std::optional<Answer> answerOf(const WorkLine& line);

}  // namespace practice
