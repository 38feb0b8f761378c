// Reading a term's numbers exactly, and the solution set of a linear equation.
#include "practice/exact.h"

#include "steps/arithmetic.h"

namespace practice {

namespace {

// 2^twos * 5^fives times `mantissa`, exactly.
Rational scaled(Rational value, int twos, int fives) {
  const auto power = [](int base, int count) {
    Rational p(1);
    for (int i = 0; i < count; ++i) p *= Rational(base);
    return p;
  };
  value = twos >= 0 ? value * power(2, twos) : value / power(2, -twos);
  return fives >= 0 ? value * power(5, fives) : value / power(5, -fives);
}

// A stored number as the decimal the steps take it for.
Rational exactNumber(float v) {
  const steps::ExactDecimal e = steps::exactDecimal(v);
  const Rational magnitude = scaled(Rational(static_cast<int64_t>(e.mantissa)), e.twos, e.fives);
  return e.negative ? -magnitude : magnitude;
}

}  // namespace

ExactTerm exactTerm(const model::Term& t) {
  return {exactNumber(t.coef), exactNumber(t.den), exactNumber(t.factor), exactNumber(t.groupDen),
          t.hasFactor()};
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
