// The exact values of a typed line: each term's numbers as fractions, each side as a
// linear form ax+b (number::Linear), and the line's solution set. Everything the practice mode
// compares is computed here, on number::Rational.
#pragma once

#include <array>

#include "model/term_table.h"
#include "number/linear.h"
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

// The one linear form and its solutions (number/linear.h).
using number::Linear;
using number::Solutions;
using number::solutionsOf;

}  // namespace practice
