// Side totals: the left side into xTotal, the right side into numberTotal, and the
// combined equation, red on a side that combined several terms or still had a fraction.
#include <cmath>

#include "render/render.h"
#include "steps/arithmetic.h"
#include "steps/steps.h"

namespace steps {

using console::operator""_cells;

Totals totalsStep(Console& c, const TermTable& t) {
  using console::HIGHLIGHT_COLOUR;
  using console::NORMAL_COLOUR;
  Totals totals{0, 0};
  int leftCount = 0;
  int rightCount = 0;
  // A denominator that survived the denominator step counts at its value, and its side
  // is shown, so that the number the solve step divides by is on the screen.
  bool leftFraction = false;
  bool rightFraction = false;
  for (const model::Term& term : t.terms()) {
    float value = term.coef;
    if (term.den != 0) value = divide(value, term.den);
    if (term.side == model::Side::kLeft) {
      totals.xTotal = add(totals.xTotal, value);
      ++leftCount;
      leftFraction = leftFraction || term.den != 0;
    } else {
      totals.numberTotal = add(totals.numberTotal, value);
      ++rightCount;
      rightFraction = rightFraction || term.den != 0;
    }
  }
  if (leftCount == 1 && rightCount == 1 && !leftFraction && !rightFraction) return totals;

  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("左辺、右辺をそれぞれ計算する"_cells);
  c.tabTo(30);
  if (leftCount > 1 || leftFraction) c.setColour(HIGHLIGHT_COLOUR);
  c.write(render::NumberText(totals.xTotal).view());
  if (std::fabs(totals.xTotal) == 1) render::stepBack(c);
  c.write("ｘ = "_cells);
  c.setColour(NORMAL_COLOUR);
  if (rightCount > 1 || rightFraction) c.setColour(HIGHLIGHT_COLOUR);
  c.write(render::NumberText(totals.numberTotal).view());
  c.endLine();
  c.setColour(NORMAL_COLOUR);
  return totals;
}

}  // namespace steps
