// The exact values of a typed line: each term's numbers as fractions, each side as a
// linear form ax+b, and the line's solution set. Everything the practice mode compares
// is computed here, on number::Rational.
#pragma once

#include <array>

#include "model/term_table.h"
#include "number/rational.h"

namespace practice {

using number::Rational;

// A term's numbers as exact fractions; 0 in den, factor or groupDen means none, as in
// model::Term (a group typed 0(...) has factor 0 and hasFactor true).
struct ExactTerm {
  Rational coef;
  Rational den;
  Rational factor;
  Rational groupDen;
  bool hasFactor = false;
};

// The one place where a term's stored numbers are read: each as the decimal its number
// text shows (so 0.3 is 3/10), exactly. OverflowError for a value beyond 128 bits.
ExactTerm exactTerm(const model::Term& t);

// The term's whole value: coef times the factor, over den and groupDen.
Rational termValue(const ExactTerm& t);
// coef over den: the term as it stands inside its bracket.
Rational innerValue(const ExactTerm& t);

// a*x + b.
struct Linear {
  Rational x;
  Rational number;
  bool operator==(const Linear&) const = default;
  Linear operator-(const Linear& o) const { return {x - o.x, number - o.number}; }
  Linear operator+(const Linear& o) const { return {x + o.x, number + o.number}; }
  Linear operator-() const { return {-x, -number}; }
  // The value at x = `at`.
  Rational at(const Rational& at) const { return x * at + number; }
};

// What solves a line.
struct Solutions {
  enum class Kind { kOne, kNone, kEvery };
  Kind kind = Kind::kNone;
  Rational x;  // the solution, for kOne
  bool operator==(const Solutions&) const = default;
};

// The solutions of left = right.
Solutions solutionsOf(const Linear& left, const Linear& right);

}  // namespace practice
