// Carrying out the pending multipliers and group divisors, and reducing fractions by
// trial division.
#include <cmath>
#include <cstdint>
#include <numeric>

#include "number/numbers.h"
#include "render/term_row.h"
#include "steps/arithmetic.h"
#include "steps/steps.h"

namespace steps {

using screen::HIGHLIGHT_COLOUR;
using screen::NORMAL_COLOUR;

void applyPending(Console& c, TermTable& t) {
  render::TermRow row(c);
  for (model::Term& term : t.terms()) {
    bool changed = false;
    if (term.hasFactor()) {
      term.coef = multiply(term.coef, term.factor);
      changed = true;
    }
    if (term.groupDen != 0) {
      term.den = multiply(term.den == 0 ? 1.0f : term.den, term.groupDen);
      changed = true;
    }
    if (term.den != 0) {
      const int sign = number::sign(term.coef);
      const Reduced r = reduceFraction(std::fabs(term.coef), std::fabs(term.den));
      term.coef = r.num * static_cast<float>(sign);
      term.den = r.den;
      changed = changed || r.divided;
    }
    row.write(term, {.colour = changed ? HIGHLIGHT_COLOUR : NORMAL_COLOUR});
    term.factor = 0;
    term.groupDen = 0;
    term.groupPos = 0;
  }
  c.endLine();
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

namespace {

using number::isWhole;

// The smallest divisor of g (g >= 1) above d, or 0 when there is none.
int64_t nextDivisor(int64_t g, int64_t d) {
  int64_t best = 0;
  for (int64_t i = 1; i * i <= g; ++i) {
    if (g % i != 0) continue;
    for (const int64_t q : {i, g / i}) {
      if (q > d && (best == 0 || q < best)) best = q;
    }
  }
  return best;
}

// std::gcd(a, b) for b > 0 with one division first: a denominator that divides its
// numerator, as most do once the denominators are cleared, needs no loop of std::gcd.
int64_t greatestCommonDivisor(int64_t a, int64_t b) {
  if (b <= 0) return std::gcd(a, b);
  const int64_t r = a % b;
  return r == 0 ? b : std::gcd(b, r);
}

// The trials of reduceFraction for values that are not both whole from 1 on: whether
// any divisor was divided out. Out of line, so that the whole values, nearly every
// fraction, do not set up the frame of its loop.
[[gnu::noinline]] bool reduceByTrials(float& num, float& den, float bound) {
  bool divided = false;
  // Here the bound is below 2^23 (a non-whole float is) or 0, so d fits a float.
  int64_t d = 2;
  for (bool first = true; first || static_cast<double>(d) <= bound; first = false) {
    int64_t a = 0;
    int64_t b = 0;
    if (!number::wholeNumber(num, a) || !number::wholeNumber(den, b)) break;
    const int64_t g = std::gcd(a, b);
    if (g == 0 || g % d == 0) {
      num = divide(num, static_cast<float>(d));
      den = divide(den, static_cast<float>(d));
      divided = true;
      continue;
    }
    if (static_cast<double>(d + 1) > bound) break;
    d = nextDivisor(g, d);
    if (d == 0) break;
  }
  return divided;
}

}  // namespace

// Trial division from 2 up to a bound fixed on entry, each divisor retried after a
// success, tested on the rounded values while the stored values are divided. For whole
// values that is a division by their greatest common divisor; otherwise the trials
// jump straight to the next divisor of the rounded values' common divisor.
Reduced reduceFraction(float num, float den) {
  bool divided = false;
  if (!isWhole(den)) [[unlikely]] {
    // Over a decimal denominator the term is changed either way: into the decimal the
    // exact quotient is, or into whole numbers that are then reduced.
    if (const auto quotient = shortDecimalQuotient(num, den)) return {*quotient, 0, true};
    scaleToWhole(num, den);
    divided = true;
  }
  int64_t a = 0;
  int64_t b = 0;
  if (num >= 1 && wholeInteger(num, a) && wholeInteger(den, b)) [[likely]] {
    const int64_t g = greatestCommonDivisor(a, b);
    if (g > 1) {
      // a / g has no more significant bits than a, so it converts back exactly.
      num = static_cast<float>(a / g);
      den = static_cast<float>(b / g);
      divided = true;
    }
  } else if (reduceByTrials(num, den, num < den ? num : den)) {
    divided = true;
  }
  if (den == 1) den = 0;
  return {num, den, divided};
}

}  // namespace steps
