// Reading a term's numbers exactly, and the solution set of a linear equation.
#include "practice/exact.h"

#include "number/decimal.h"

namespace practice {

ExactTerm exactTerm(const model::Term& t) {
  return {number::toRational(t.coef), number::toRational(t.den), number::toRational(t.factor),
          number::toRational(t.groupDen), t.hasFactor()};
}

Rational innerValue(const ExactTerm& t) { return t.den.isZero() ? t.coef : t.coef / t.den; }

Rational termValue(const ExactTerm& t) {
  Rational v = innerValue(t);
  if (t.hasFactor) v *= t.factor;
  if (!t.groupDen.isZero()) v /= t.groupDen;
  return v;
}

Solutions solutionsOf(const Linear& left, const Linear& right) {
  const Linear d = left - right;
  if (!d.x.isZero()) return {Solutions::Kind::kOne, -d.number / d.x};
  return {d.number.isZero() ? Solutions::Kind::kEvery : Solutions::Kind::kNone, Rational()};
}

}  // namespace practice
