// Judging a line of working against the line before it: which step it was, and whether it
// is the last line (what changed is told by pairing.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "practice/pairing.h"
#include "practice/work_line.h"

namespace practice {

// The steps a line may be named after.
enum class Step { kBrackets, kDenominators, kTranspose, kCalculate, kDivide, kOther };

// "〇 かっこをはずす", "〇 分母をはらう", "〇 移項", "〇 計算", "〇 割る", "〇 変形".
std::string_view stepHeading(Step step);

// The step that turned `prev` into `next`, two lines with the same solutions: told from
// what moved, what was multiplied and what was combined.
Step recogniseStep(const WorkLine& prev, const WorkLine& next);

// A last line: x on one side and one number on the other.
struct Answer {
  Rational value;
  // "12/3 は 4 と約分できます" when the number was typed as a fraction of whole numbers
  // that is not in lowest terms; empty otherwise.
  std::string reduction;
};
std::optional<Answer> answerOf(const WorkLine& line);

}  // namespace practice
