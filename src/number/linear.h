// Linear forms a·x + b in one variable with exact coefficients, and what solves an
// equation between two of them: the one form practice mode and the problems compute with.
#pragma once

#include "number/rational.h"

namespace number {

// x times the variable plus number.
struct Linear {
  Rational x;
  Rational number;
  bool operator==(const Linear&) const = default;
  Linear operator+(const Linear& o) const { return {x + o.x, number + o.number}; }
  Linear operator-(const Linear& o) const { return {x - o.x, number - o.number}; }
  Linear operator-() const { return {-x, -number}; }
  // Both parts times k; over k (k is not 0, checked in every build).
  Linear operator*(const Rational& k) const { return {x * k, number * k}; }
  Linear operator/(const Rational& k) const { return {x / k, number / k}; }
  Linear& operator+=(const Linear& o) { return *this = *this + o; }
  // The value at x = `at`.
  Rational at(const Rational& at) const { return x * at + number; }
};

// What solves an equation.
struct Solutions {
  enum class Kind { kOne, kNone, kEvery };
  Kind kind = Kind::kNone;
  Rational x;  // the solution, for kOne
  bool operator==(const Solutions&) const = default;
};

// The solutions of left = right.
inline Solutions solutionsOf(const Linear& left, const Linear& right) {
  const Linear d = left - right;
  if (!d.x.isZero()) return {Solutions::Kind::kOne, -d.number / d.x};
  return {d.number.isZero() ? Solutions::Kind::kEvery : Solutions::Kind::kNone, Rational()};
}

}  // namespace number
