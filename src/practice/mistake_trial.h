// What the mistake finders share, inside practice mode only: the student's line with what
// each candidate is compared with, the numbers a step multiplies or divides by, and the
// finders of each kind, which mistakes.cpp tries in order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "practice/mistakes.h"
#include "practice/pairing.h"
#include "practice/work_line.h"

namespace practice {

inline Side other(Side s) { return s == Side::kLeft ? Side::kRight : Side::kLeft; }

// The student's line and what each candidate is compared with.
class Trial {
 public:
  Trial(const WorkLine& prev, const WorkLine& next)
      : prev_(prev), next_(next), flat_(flatten(prev)) {}

  const WorkLine& prev() const { return prev_; }
  const WorkLine& next() const { return next_; }
  const FlatLine& flat() const { return flat_; }
  const LineTerm& term(int i) const { return prev_.terms()[static_cast<size_t>(i)]; }
  int count() const { return static_cast<int>(prev_.terms().size()); }

  // Whether the mistaken line `m` gives the student's line: the same side sums, with the
  // sides as they are or swapped, or, where the student's line has every x term on one
  // side and every number on the other, the same line once m's terms are moved so.
  bool explains(const Form& m) const {
    const Form& n = next_.form();
    if (n == m || n == m.swapped()) return true;
    if (!afterMoves_) return false;
    const Rational zero;
    const Linear d = m.difference();
    const Linear& l = n[Side::kLeft];
    const Linear& r = n[Side::kRight];
    if (l.number == zero && r.x == zero && n.difference() == d) return true;
    return l.x == zero && r.number == zero && -n.difference() == d;
  }

  // Whether explains() also takes the student's line once every term is moved to its side
  // (not for a mistake in moving itself).
  void allowMoves(bool allow) { afterMoves_ = allow; }

  // The found mistake, its terms in red where the line differs from `right`.
  Diagnosis found(Mistake kind, std::string message, std::span<const FlatTerm> right) const {
    return {kind, std::move(message), differingTerms(next_, right)};
  }
  Diagnosis found(Mistake kind, std::string message) const {
    return found(kind, std::move(message), flat_.view());
  }

 private:
  const WorkLine& prev_;
  const WorkLine& next_;
  FlatLine flat_;
  bool afterMoves_ = true;
};

// Form `f` with term `t` changed to the value `to` on side `toSide`.
inline void change(Form& f, const LineTerm& t, const Rational& to, Side toSide) {
  f.add(t.isX, t.side, -t.value);
  f.add(t.isX, toSide, to);
}

// The numbers that both sides may be multiplied by to clear the line's fractions: the
// least common multiple of the values' denominators, that of the denominators as typed
// where it is larger, and the power of ten that clears its decimals.
std::vector<Rational> multipliers(const WorkLine& line);

// The coefficient a and the number b of a line a x = b (either way round), a not 0 or 1.
struct Division {
  Rational a;
  Rational b;
};
std::optional<Division> divisionOf(const WorkLine& line);

}  // namespace practice
