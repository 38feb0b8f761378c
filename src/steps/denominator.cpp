// The denominator step: both sides multiplied by a common multiple of the denominators
// (by the least one when asked), shown pending and then carried out.
#include <algorithm>
#include <optional>

#include "number/decimal.h"
#include "number/rational.h"
#include "render/term_row.h"
#include "steps/step_table.h"
#include "steps/steps.h"

namespace steps {

using screen::operator""_cells;

namespace {

// Whether `divisor` divides `value` exactly: `value` is a whole multiple of it. Zero
// divides nothing and is divided by nothing, so the multiplier takes no factor 0.
bool divides(Decimal divisor, Decimal value) {
  return !divisor.isZero() && !value.isZero() && number::isMultipleOf(value, divisor);
}

// denominatorMultiplier of the terms, inlined into the step.
[[gnu::always_inline]] inline Decimal multiplierOf(std::span<const model::Term> terms) {
  Decimal multiplier = 1;
  // Most terms have no denominator, and 1 divides every multiplier but one that is not
  // whole: asked once per multiplier, not once per term.
  bool oneDivides = true;
  for (const model::Term& term : terms) {
    if (term.den.isZero() && oneDivides) continue;
    const Decimal e = term.den.isZero() ? Decimal(1) : term.den;
    if (divides(e, multiplier)) continue;
    // Not the least common multiple: a shared factor is taken twice when neither
    // value divides the other.
    if (divides(multiplier, e)) {
      multiplier = e;
    } else {
      multiplier = multiplier * e;
    }
    oneDivides = divides(1, multiplier);
  }
  return multiplier;
}

// The largest numerator of the least common multiple worked out: every fraction's parts
// are below 10^39, so the next product stays inside 128 bits.
constexpr number::Int128 kLargestNumerator = number::kPowersOfTen[18];

// The least positive number that each denominator divides into a whole number: with each
// denominator p/q in lowest terms, the least common multiple of the p over the greatest
// common divisor of the q (1.2 = 6/5 and 3 give 6/1). When that numerator is 1, 1 itself
// is a common multiple (every denominator is 1 over a whole number, as 0.5 is): the step
// has nothing to do, as under the common rule. Off the tutor's default road.
Decimal leastMultiplierOf(std::span<const model::Term> terms) {
  number::Int128 num = 1;
  number::Int128 den = 0;
  for (const model::Term& term : terms) {
    if (term.den.isZero() && term.groupDen.isZero()) continue;
    // A term's denominator times its bracket's (a line of practice mode may keep them).
    const Decimal own = term.den.isZero() ? Decimal(1) : term.den.magnitude();
    const number::Rational d =
        number::toRational(term.groupDen.isZero() ? own : own * term.groupDen.magnitude());
    num = num / number::gcd(num, d.num()) * d.num();
    if (num > kLargestNumerator) throw number::OverflowError();
    den = number::gcd(den, d.den());
  }
  if (num == 1) return 1;
  // den has no prime factors but 2 and 5, so the quotient is a decimal.
  const std::optional<Decimal> multiple =
      number::decimalQuotient(Decimal::exact(num, 0), Decimal::exact(den, 0), number::kMostDigits);
  if (!multiple) throw number::OverflowError();
  return *multiple;
}

}  // namespace

Decimal denominatorMultiplier(const TermTable& t, Multiple multiple) {
  return multiple == Multiple::kLeast ? leastMultiplierOf(t.terms()) : multiplierOf(t.terms());
}

Decimal practiceMultiplier(const TermTable& t) {
  bool grouped = false;
  bool decimalX = false;
  int places = 0;
  for (const model::Term& term : t.terms()) {
    // A denominator inside a bracket, or a product to carry out: the brackets first.
    if (term.groupPos == 0 && term.hasFactor()) return 1;
    if (term.groupPos != 0 && !term.den.isZero()) return 1;
    grouped = grouped || term.groupPos != 0;
    if (!term.coef.isWhole()) places = std::max(places, -term.coef.exponent());
    decimalX = decimalX || (term.isX && !term.coef.isWhole());
  }
  const Decimal least = leastMultiplierOf(t.terms());
  // Decimals in brackets are cleared once the brackets are; a decimal among the numbers
  // alone (x+2.5=5) is moved as it is.
  if (least != 1 || grouped || !decimalX) return least;
  if (places > number::kMostDigits) throw number::OverflowError();
  return Decimal::exact(static_cast<number::Int128>(number::kPowersOfTen[places]), 0);
}

bool denominatorActs(const TermTable& t) { return denominatorMultiplier(t) != 1; }

void denominatorStep(Console& c, TermTable& t, Multiple multiple) {
  const std::span<model::Term> terms = t.terms();
  const Decimal multiplier =
      multiple == Multiple::kLeast ? leastMultiplierOf(terms) : multiplierOf(terms);
  if (multiplier == 1) return;
  for (model::Term& term : terms) term.factor = multiplier;
  c.endLine();
  c.write("両辺を"_cells);
  c.writeNumber(multiplier);
  c.write("倍して"_cells);
  c.tabTo(render::kTermColumn);
  showPendingForm(c, t, PendingMode::kDenominators);
}

}  // namespace steps
