// The denominator step: both sides multiplied by a common multiple of the denominators,
// shown pending and then carried out.
#include <cstdint>

#include "console/numbers.h"
#include "steps/steps.h"

namespace steps {

namespace {

// Whether the whole-number conversion of `divisor` divides that of `value`. A value
// that converts to 0 (such as 0.4) or lies beyond the conversion's range divides
// nothing and is divided by nothing, so the multiplier takes it as a factor.
bool dividesWhole(float divisor, float value) {
  int64_t d = 0;
  int64_t v = 0;
  if (!console::wholeNumber(divisor, d) || !console::wholeNumber(value, v) || d == 0 || v == 0) {
    return false;
  }
  return console::remainder(v, d) == 0;
}

}  // namespace

void denominatorStep(Console& c, TermTable& t) {
  float multiplier = 1;
  for (const model::Term& term : t.terms()) {
    const float e = term.den == 0 ? 1.0f : term.den;
    if (dividesWhole(e, multiplier)) continue;
    // Not the least common multiple: a shared factor is taken twice when neither
    // value divides the other.
    if (dividesWhole(multiplier, e)) {
      multiplier = e;
    } else {
      multiplier = console::checked(multiplier * e);
    }
  }
  if (multiplier == 1) return;
  for (model::Term& term : t.terms()) term.factor = multiplier;
  c.endLine();
  c.write("両辺を");
  c.writeNumber(multiplier);
  c.write("倍して");
  c.tabTo(30);
  showPendingForm(c, t, PendingMode::kDenominators);
}

}  // namespace steps
