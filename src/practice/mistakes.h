// The typical mistakes of this chapter, recognised by applying each to the line before
// and comparing with the student's line: one table of them, tried in its order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "practice/judge.h"
#include "practice/work_line.h"

namespace practice {

// The kinds, in the order of the table below.
enum class Mistake {
  kTransposeSign,        // a term moved across "=" keeps its sign
  kNumeratorBracket,     // a numerator of several terms multiplied as if only its first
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

struct Diagnosis {
  Mistake kind;
  std::string message;  // the whole line, "✕ ..." with the student's terms and numbers
  TermMarks red;        // the terms of the line where it differs from the step done right
};

class Trial;
// A kind's finder: its diagnosis, message included, when the kind explains the line.
using Finder = std::optional<Diagnosis> (*)(const Trial&);

// The finders (mistake_trial.h has what they share).
std::optional<Diagnosis> transposeSign(const Trial& trial);
std::optional<Diagnosis> numeratorBracket(const Trial& trial);
std::optional<Diagnosis> minusBracket(const Trial& trial);
std::optional<Diagnosis> distribute(const Trial& trial);
std::optional<Diagnosis> productSign(const Trial& trial);
std::optional<Diagnosis> multiplyAll(const Trial& trial);
std::optional<Diagnosis> dropped(const Trial& trial);
std::optional<Diagnosis> divideWay(const Trial& trial);
std::optional<Diagnosis> negativeCoefficient(const Trial& trial);
std::optional<Diagnosis> unlikeTerms(const Trial& trial);
std::optional<Diagnosis> arithmetic(const Trial& trial);

// One kind of mistake.
struct MistakeKind {
  Mistake kind;
  std::string_view name;  // as the summary names it
  Finder find;
  // Whether the student's line may also have every term moved to its side after the
  // mistake (not for a mistake in moving itself: moving the term back explains any line).
  bool afterMoves;
};

// Every kind, in the order they are tried: the most common first. A new kind is one entry
// here (and its value in Mistake).
inline constexpr MistakeKind kMistakeTable[] = {
    {Mistake::kTransposeSign, "移項の符号", transposeSign, false},
    {Mistake::kNumeratorBracket, "分子のかっこ", numeratorBracket, true},
    {Mistake::kMinusBracket, "かっこの前の -", minusBracket, true},
    {Mistake::kDistribute, "分配法則", distribute, true},
    {Mistake::kProductSign, "積の符号", productSign, true},
    {Mistake::kMultiplyAll, "かけ忘れ", multiplyAll, true},
    {Mistake::kDropped, "項の消え", dropped, true},
    {Mistake::kDivideWay, "割る向き", divideWay, true},
    {Mistake::kNegativeCoefficient, "負の係数", negativeCoefficient, true},
    {Mistake::kUnlikeTerms, "同類項", unlikeTerms, true},
    {Mistake::kArithmetic, "計算", arithmetic, true},
};

// How many kinds there are: the size of a tally of them.
inline constexpr int kMistakeKinds = static_cast<int>(std::size(kMistakeTable));
static_assert(
    [] {
      for (int k = 0; k < kMistakeKinds; ++k) {
        if (static_cast<int>(kMistakeTable[k].kind) != k) return false;
      }
      return true;
    }(),
    "the table's entries are in the order of Mistake");

// "移項の符号", "かっこの前の -", ... as the summary names them.
constexpr std::string_view mistakeName(Mistake kind) {
  return kMistakeTable[static_cast<int>(kind)].name;
}

// The first mistake of the table that turns `prev` into `next` (a line with other
// solutions), after like terms on each side are combined, the sides reordered or swapped,
// or every term moved to its side, and whose message states only what is true of the two
// lines; nothing when none does.
std::optional<Diagnosis> diagnose(const WorkLine& prev, const WorkLine& next);

}  // namespace practice
