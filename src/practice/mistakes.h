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

// "移項の符号", "かっこの前の -", ... as the summary names them; empty for a value that is
// no kind. A switch without a default: a kind added to the enum and not here is a warning.
constexpr std::string_view mistakeName(Mistake kind) {
  switch (kind) {
    case Mistake::kTransposeSign:
      return "移項の符号";
    case Mistake::kMinusBracket:
      return "かっこの前の -";
    case Mistake::kDistribute:
      return "分配法則";
    case Mistake::kProductSign:
      return "積の符号";
    case Mistake::kMultiplyAll:
      return "かけ忘れ";
    case Mistake::kDropped:
      return "項の消え";
    case Mistake::kDivideWay:
      return "割る向き";
    case Mistake::kNegativeCoefficient:
      return "負の係数";
    case Mistake::kUnlikeTerms:
      return "同類項";
    case Mistake::kArithmetic:
      return "計算";
  }
  return {};
}

// How many kinds there are, the size of a tally of them, from the enum's last kind: the
// kinds are 0..kMistakeKinds-1, each named, and the value after them is none.
constexpr int kMistakeKinds = static_cast<int>(Mistake::kArithmetic) + 1;
static_assert(
    [] {
      for (int k = 0; k < kMistakeKinds; ++k) {
        if (mistakeName(static_cast<Mistake>(k)).empty()) return false;
      }
      return mistakeName(static_cast<Mistake>(kMistakeKinds)).empty();
    }(),
    "kMistakeKinds must be taken from the enum's last kind");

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
