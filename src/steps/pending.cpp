// Carrying out the pending multipliers and group divisors, and reducing fractions by
// trial division.
#include <cmath>
#include <cstdint>
#include <numeric>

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
    if (t.hasFactor(r)) {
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
    const bool opensRight = r != 0 && t.side(r) == s.sideMark;
    if (opensRight) s.sideMark = 0;
    const bool plus = s.sideMark != 0 && t.coef(r) >= 0;
    render::fitTerm(s, (opensRight ? 3 : 0) + (plus ? 1 : 0) + render::termWidth(t, r));
    if (opensRight) c.write(" = ");
    if (plus) c.write("+");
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

bool isWhole(float value) { return value == console::integerPart(value); }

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

}  // namespace

// Trial division from 2 up to a bound fixed on entry, each divisor retried after a
// success, tested on the rounded values while the stored values are divided. For whole
// values that is a division by their greatest common divisor; otherwise the trials
// jump straight to the next divisor of the rounded values' common divisor.
void reduceFraction(TutorState& s) {
  const float bound = s.workNum < s.workDen ? s.workNum : s.workDen;
  int64_t a = 0;
  int64_t b = 0;
  bool divided = false;
  if (isWhole(s.workNum) && isWhole(s.workDen) && s.workNum >= 1 &&
      console::wholeNumber(s.workNum, a) && console::wholeNumber(s.workDen, b)) {
    const int64_t g = std::gcd(a, b);
    if (g > 1) {
      // a / g has no more significant bits than a, so it converts back exactly.
      s.workNum = static_cast<float>(a / g);
      s.workDen = static_cast<float>(b / g);
      divided = true;
    }
  } else {
    // Here the bound is below 2^23 (a non-whole float is) or 0, so d fits a float.
    int64_t d = 2;
    for (bool first = true; first || static_cast<double>(d) <= bound; first = false) {
      if (!console::wholeNumber(s.workNum, a) || !console::wholeNumber(s.workDen, b)) break;
      const int64_t g = std::gcd(a, b);
      if (g == 0 || g % d == 0) {
        s.workNum = s.workNum / static_cast<float>(d);
        s.workDen = s.workDen / static_cast<float>(d);
        divided = true;
        continue;
      }
      if (static_cast<double>(d + 1) > bound) break;
      d = nextDivisor(g, d);
      if (d == 0) break;
    }
  }
  if (divided) s.console.setColour(HIGHLIGHT_COLOUR);
  if (s.workDen == 1) s.workDen = 0;
}

}  // namespace steps
