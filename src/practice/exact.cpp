// Reading a term's numbers exactly.
#include "practice/exact.h"

#include "number/decimal.h"

namespace practice {

ExactTerm exactTerm(const model::Term& t) {
  return {number::toRational(t.coef), number::toRational(t.den), number::toRational(t.factor),
          number::toRational(t.groupDen), t.hasFactor()};
}

// The zero test comes first because a den of 0 must not divide.
Rational innerValue(const ExactTerm& t) { return t.den.isZero() ? t.coef : t.coef / t.den; }

// Checks hasFactor, not factor, so a typed 0(...) still gives 0; 3/4 with factor 2 and groupDen 5
// gives 3/10.
Rational termValue(const ExactTerm& t) {
  Rational v = innerValue(t);
  if (t.hasFactor) v *= t.factor;
  if (!t.groupDen.isZero()) v /= t.groupDen;
  return v;
}

}  // namespace practice
