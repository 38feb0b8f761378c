// The denominator step: both sides multiplied by a common multiple of the denominators,
// shown pending and then carried out.
#include <cstdint>

#include "number/numbers.h"
#include "render/term_row.h"
#include "steps/arithmetic.h"
#include "steps/steps.h"

namespace steps {

using screen::operator""_cells;

namespace {

using number::isWhole;

// Whether `divisor` divides `value`: on their exact decimals when one is not whole,
// otherwise on their whole-number conversions. A whole value beyond the conversion's
// range divides nothing and is divided by nothing, so the multiplier takes it as a factor.
bool divides(float divisor, float value) {
  int64_t d = 0;
  int64_t v = 0;
  if (wholeInteger(divisor, d) && wholeInteger(value, v)) {
    return d != 0 && v != 0 && number::remainder(v, d) == 0;
  }
  if (!isWhole(divisor) || !isWhole(value)) return isMultipleOf(value, divisor);
  return false;
}

}  // namespace

void denominatorStep(Console& c, TermTable& t) {
  float multiplier = 1;
  // Most terms have no denominator, and 1 divides every multiplier but one that is not
  // whole (or 0, or beyond 64 bits): asked once per multiplier, not once per term.
  bool oneDivides = true;
  for (const model::Term& term : t.terms()) {
    if (term.den == 0 && oneDivides) continue;
    const float e = term.den == 0 ? 1.0f : term.den;
    if (divides(e, multiplier)) continue;
    // Not the least common multiple: a shared factor is taken twice when neither
    // value divides the other.
    if (divides(multiplier, e)) {
      multiplier = e;
    } else {
      multiplier = multiply(multiplier, e);
    }
    oneDivides = divides(1, multiplier);
  }
  if (multiplier == 1) return;
  for (model::Term& term : t.terms()) term.factor = multiplier;
  c.endLine();
  c.write("両辺を"_cells);
  c.writeNumber(multiplier);
  c.write("倍して"_cells);
  c.tabTo(render::kTermColumn);
  showPendingForm(c, t, PendingMode::kDenominators);
}

}  // namespace steps
