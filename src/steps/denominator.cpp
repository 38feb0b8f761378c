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

void denominatorStep(TutorState& s) {
  tutor::TermTable& t = s.table;
  float multiplier = 1;
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const float e = t.den(s.currentRow) == 0 ? 1.0f : t.den(s.currentRow);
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
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    t.factor(s.currentRow) = multiplier;
  }
  console::Console& c = s.console;
  c.endLine();
  c.write("両辺を");
  c.writeNumber(multiplier);
  c.write("倍して");
  c.tabTo(30);
  s.displayMode = 1;
  showPendingForm(s);
}

}  // namespace steps
