// Carrying out the pending multipliers and group divisors, and reducing fractions.
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>

#include "number/decimal.h"
#include "render/term_row.h"
#include "steps/steps.h"

namespace steps {

using screen::HIGHLIGHT_COLOUR;
using screen::NORMAL_COLOUR;

namespace {

// The term with its pending multiplier and group divisor carried out and its fraction
// reduced; whether that changed it. The denominator step's multiplier, a product of the
// denominators, clears a denominator whenever its quotient by it is a decimal.
bool carryOut(model::Term& term, PendingMode mode) {
  bool changed = false;
  Decimal den = term.den;
  if (!term.groupDen.isZero()) {
    den = (den.isZero() ? Decimal(1) : den) * term.groupDen;
    changed = true;
  }
  if (term.hasFactor()) {
    changed = true;
    // A multiplier that clears the denominator: the coefficient times the quotient, as on
    // paper, whatever digits the coefficient has.
    std::optional<Decimal> quotient;
    if (!den.isZero() &&
        (number::isMultipleOf(term.factor, den) || mode == PendingMode::kDenominators)) {
      quotient = number::decimalQuotient(term.factor, den, number::kMostDigits);
    }
    if (quotient) {
      term.coef = term.coef * *quotient;
      den = 0;
    } else {
      term.coef = term.coef * term.factor;
    }
  }
  if (!den.isZero()) {
    const Reduced r = reduceFraction(term.coef.magnitude(), den);
    term.coef = term.coef.isNegative() ? -r.num : r.num;
    den = r.den;
    changed = changed || r.divided;
  }
  term.den = den;
  term.factor = 0;
  term.zeroFactor = false;
  term.groupDen = 0;
  term.groupPos = 0;
  return changed;
}

// std::gcd(a, b) for b > 0 with one division first: a denominator that divides its
// numerator, as most do once the denominators are cleared, needs no loop of std::gcd.
int64_t greatestCommonDivisor(int64_t a, int64_t b) {
  const int64_t r = a % b;
  return r == 0 ? b : std::gcd(b, r);
}

// Whole num/den (den > 0) over their greatest common divisor; a zero numerator, whose
// divisor would be den itself, is divided by 2 once where den is even.
Reduced reduceWhole(Decimal num, Decimal den) {
  if (num.exponent() == 0 && den.exponent() == 0) [[likely]] {
    const int64_t a = num.digits();
    const int64_t b = den.digits();
    if (a == 0) return b % 2 == 0 ? Reduced{0, Decimal::exact(b / 2, 0), true} : Reduced{0, den, false};
    const int64_t g = greatestCommonDivisor(a, b);
    if (g == 1) return {num, den, false};
    return {Decimal::exact(a / g, 0), Decimal::exact(b / g, 0), true};
  }
  // Whole numbers from 10^18 on: as fractions in 128 bits, where they fit.
  try {
    const number::Rational r = number::toRational(num) / number::toRational(den);
    const Decimal n = Decimal::exact(r.num(), 0);
    const Decimal d = Decimal::exact(r.den(), 0);
    return {n, d, !(n == num)};
  } catch (const number::OverflowError&) {
    return {num, den, false};
  }
}

}  // namespace

void applyPending(Console& c, TermTable& t, PendingMode mode) {
  const std::span<model::Term> terms = t.terms();
  std::array<bool, TermTable::kRows> changed{};
  for (size_t i = 0; i < terms.size(); ++i) changed[i] = carryOut(terms[i], mode);
  render::TermRow row(c);
  for (size_t i = 0; i < terms.size(); ++i) {
    row.write(terms[i], {.colour = changed[i] ? HIGHLIGHT_COLOUR : NORMAL_COLOUR});
  }
  c.endLine();
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

Reduced reduceFraction(Decimal num, Decimal den) {
  ICHIJI_CHECK(!num.isNegative() && !den.isNegative() && !den.isZero());
  Reduced r{num, den, false};
  if (num.isWhole() && den.isWhole()) [[likely]] {
    r = reduceWhole(num, den);
  } else if (const std::optional<Decimal> quotient =
                 number::decimalQuotient(num, den, number::kSevenDigits)) {
    r = {*quotient, 0, true};
  } else if (!den.isWhole()) {
    // Over a denominator that is not whole the term is changed either way: into whole
    // numbers, by the power of ten of the longer fraction part, which are then reduced.
    const int places = -std::min(num.exponent(), den.exponent());
    const Decimal scale = Decimal::exact(1, places);
    r = reduceWhole(num * scale, den * scale);
    r.divided = true;
  }
  if (r.den == 1) r.den = 0;
  return r;
}

}  // namespace steps
