// The denominator step: both sides multiplied by a common multiple of the denominators,
// shown pending and then carried out.
#include "number/decimal.h"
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

}  // namespace

Decimal denominatorMultiplier(const TermTable& t) { return multiplierOf(t.terms()); }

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
