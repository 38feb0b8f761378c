// The terms of a line as the comparisons see them, and how the terms of two lines are
// paired: the judge tells steps by it, and the mistakes find where a line differs.
#pragma once

#include <array>
#include <span>

#include "practice/work_line.h"

namespace practice {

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
// The terms with every value times k.
FlatLine scaled(std::span<const FlatTerm> terms, const Rational& k);
// The terms with every value's sign changed: scaled() by -1 without the multiplications.
FlatLine negated(std::span<const FlatTerm> terms);

// How the terms of two lines are paired: always a term with one of its kind (x or number).
enum class Pairing {
  kSides,      // on the same side with the same value
  kSwapped,    // on the other side with the same value: the sides swapped
  kNormalised  // anywhere, a term on the other side with its sign changed
};

// Which terms of two lines found a partner.
struct Paired {
  TermMarks a{};
  TermMarks b{};
};
// Each term of `a` in turn paired with the first term of `b` not yet taken that `pairing`
// accepts.
Paired pair(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing);

// Whether the terms other than 0 of both lines pair one for one.
bool sameTerms(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing);

// What the terms of kind `isX` that `paired` leaves unmarked add up to, each as it would
// stand on the left (one on the right with its sign changed).
Rational unpairedSum(std::span<const FlatTerm> terms, const TermMarks& paired, bool isX);

// The terms of `next` that `prev` does not have on the same side with the same value.
TermMarks changedTerms(const WorkLine& prev, const WorkLine& next);

// The terms of `line` where it differs from `right`, a line that does the same step
// right: terms matched side for side (or moved across with their signs changed) are
// not marked, nor terms whose sum is what the unmatched terms of `right` add up to.
TermMarks differingTerms(const WorkLine& line, std::span<const FlatTerm> right);

}  // namespace practice
