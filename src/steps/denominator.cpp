// The denominator step: both sides multiplied by a common multiple of the denominators,
// shown pending and then carried out.
#include <algorithm>
#include <optional>

#include "number/decimal.h"
#include "number/digits.h"
#include "render/term_row.h"
#include "steps/step_table.h"
#include "steps/steps.h"

namespace steps {

using number::Rational;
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

}  // namespace

Decimal denominatorMultiplier(const TermTable& t) { return multiplierOf(t.terms()); }

Decimal leastDenominatorMultiplier(const TermTable& t) {
  // Each denominator p/q in lowest terms divides M = a/b (lowest) into a whole number
  // exactly when p divides a and b divides q: the least M is lcm(p...) / gcd(q...).
  number::Int128 a = 1;
  number::Int128 b = 0;
  for (const model::Term& term : t.terms()) {
    if (term.den.isZero() && term.groupDen.isZero()) continue;
    const Decimal den = term.den.isZero() ? Decimal(1) : term.den;
    const Rational d = number::toRational(term.groupDen.isZero() ? den : den * term.groupDen);
    const number::Int128 p = d.num() < 0 ? -d.num() : d.num();
    if (p == 0) continue;
    a = number::checkedMultiply(a / number::gcd(a, p), p);
    b = number::gcd(b, d.den());
  }
  if (b == 0) return 1;
  const std::optional<Decimal> m =
      number::decimalQuotient(Decimal::exact(a, 0), Decimal::exact(b, 0), number::kMostDigits);
  if (!m) throw number::OverflowError();
  return *m;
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
  const Decimal least = leastDenominatorMultiplier(t);
  // Decimals in brackets are cleared once the brackets are; a decimal among the numbers
  // alone (x+2.5=5) is moved as it is.
  if (least != 1 || grouped || !decimalX) return least;
  if (places > number::kMostDigits) throw number::OverflowError();
  return Decimal::exact(static_cast<number::Int128>(number::kPowersOfTen[places]), 0);
}

bool denominatorActs(const TermTable& t) { return denominatorMultiplier(t) != 1; }

void denominatorStep(Console& c, TermTable& t) {
  const std::span<model::Term> terms = t.terms();
  const Decimal multiplier = multiplierOf(terms);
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
