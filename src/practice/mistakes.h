// The typical mistakes of this chapter, recognised by applying each to the line before
// and comparing with the student's line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "practice/judge.h"
#include "practice/work_line.h"

namespace practice {

// In the order they are tried: the most common first.
enum class Mistake {
  kTransposeSign,        // a term moved across "=" keeps its sign
  kMinusBracket,         // a minus before a bracket changes only the first sign
  kDistribute,           // a bracket's factor multiplies only part of it
  kProductSign,          // the sign of a product is wrong
  kMultiplyAll,          // both sides multiplied, but not every term
  kDropped,              // a term dropped
  kDivideWay,            // divided the wrong way
  kNegativeCoefficient,  // the sign of a negative coefficient dropped
  kUnlikeTerms,          // unlike terms combined
  kArithmetic,           // a sum or product miscounted, the rest right
};
constexpr int kMistakeKinds = 10;

// "移項の符号", "かっこの前の -", ... as the summary names them.
std::string_view mistakeName(Mistake kind);

struct Diagnosis {
  Mistake kind;
  std::string message;  // the whole line, "✕ ..." with the student's terms and numbers
  TermMarks red;        // the terms of the line where it differs from the step done right
};

// The first mistake that turns `prev` into `next` (a line with other solutions), after
// like terms on each side are combined, the sides reordered or swapped, or every term
// moved to its side; nothing when none does.
std::optional<Diagnosis> diagnose(const WorkLine& prev, const WorkLine& next);

}  // namespace practice
