// Carrying out the pending multipliers and group divisors, and reducing fractions by
// trial division.
#include <cmath>
#include <cstdint>

#include "console/numbers.h"
#include "render/render.h"
#include "steps/steps.h"

namespace steps {

using console::HIGHLIGHT_COLOUR;
using console::NORMAL_COLOUR;

void applyPending(TutorState& s) {
  console::Console& c = s.console;
  tutor::TermTable& t = s.table;
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const int r = s.currentRow;
    c.setColour(NORMAL_COLOUR);
    if (t.factor(r) != 0) {
      t.coef(r) = console::checked(t.coef(r) * t.factor(r));
      c.setColour(HIGHLIGHT_COLOUR);
    }
    if (t.groupDen(r) != 0) {
      t.den(r) = console::checked((t.den(r) == 0 ? 1.0f : t.den(r)) * t.groupDen(r));
      c.setColour(HIGHLIGHT_COLOUR);
    }
    if (t.den(r) != 0) {
      const int sign = console::sign(t.coef(r));
      s.workNum = std::fabs(t.coef(r));
      s.workDen = std::fabs(t.den(r));
      reduceFraction(s);
      t.coef(r) = s.workNum * static_cast<float>(sign);
      t.den(r) = s.workDen;
    }
    if (r != 0 && t.side(r) == s.sideMark) {
      s.sideMark = 0;
      c.write(" = ");
    }
    if (s.sideMark != 0 && t.coef(r) >= 0) c.write("+");
    render::printCoefficient(s);
    if (t.isX(r) == 1 && std::fabs(t.coef(r)) == 1 && t.den(r) == 0) render::stepBack(s);
    if (t.isX(r) == 1) {
      c.setColour(NORMAL_COLOUR);
      c.write("ｘ");
    }
    s.sideMark = static_cast<int>(t.side(r)) + 1;
    t.factor(r) = 0;
    t.groupDen(r) = 0;
    t.groupPos(r) = 0;
  }
  c.endLine();
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

namespace {

// Whether d divides the whole-number conversion of `value`; a value beyond the
// conversion's range counts as not divisible.
bool divides(int64_t d, float value) {
  int64_t whole = 0;
  return console::wholeNumber(value, whole) && console::remainder(whole, d) == 0;
}

}  // namespace

void reduceFraction(TutorState& s) {
  const float bound = s.workNum < s.workDen ? s.workNum : s.workDen;
  // A whole-number divisor: a float one would stop counting at 2^24 and never pass a
  // larger bound.
  int64_t d = 2;
  do {
    if (divides(d, s.workNum) && divides(d, s.workDen)) {
      s.workNum = static_cast<float>(s.workNum / static_cast<double>(d));
      s.workDen = static_cast<float>(s.workDen / static_cast<double>(d));
      s.console.setColour(HIGHLIGHT_COLOUR);
      --d;
    }
    ++d;
  } while (static_cast<double>(d) <= bound);
  if (s.workDen == 1) s.workDen = 0;
}

}  // namespace steps
