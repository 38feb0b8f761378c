// Side totals: the left side into xTotal, the right side into numberTotal, and the
// combined equation, red on a side that combined several terms or still had a fraction.
#include <cmath>

#include "render/render.h"
#include "steps/steps.h"

namespace steps {

void totalsStep(TutorState& s) {
  using console::HIGHLIGHT_COLOUR;
  using console::NORMAL_COLOUR;
  console::Console& c = s.console;
  const tutor::TermTable& t = s.table;
  s.xTotal = 0;
  s.numberTotal = 0;
  int leftCount = 0;
  int rightCount = 0;
  // A denominator that survived the denominator step counts at its value, and its side
  // is shown, so that the number the solve step divides by is on the screen.
  bool leftFraction = false;
  bool rightFraction = false;
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const float den = t.den(s.currentRow);
    float value = t.coef(s.currentRow);
    if (den != 0) value = console::checked(value / den);
    if (t.side(s.currentRow) == 0) {
      s.xTotal = console::checked(s.xTotal + value);
      ++leftCount;
      leftFraction = leftFraction || den != 0;
    } else {
      s.numberTotal = console::checked(s.numberTotal + value);
      ++rightCount;
      rightFraction = rightFraction || den != 0;
    }
  }
  if (leftCount == 1 && rightCount == 1 && !leftFraction && !rightFraction) return;

  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("左辺、右辺をそれぞれ計算する");
  c.tabTo(30);
  if (leftCount > 1 || leftFraction) c.setColour(HIGHLIGHT_COLOUR);
  c.write(render::NumberText(s.xTotal).view());
  if (std::fabs(s.xTotal) == 1) render::stepBack(s);
  c.write("ｘ = ");
  c.setColour(NORMAL_COLOUR);
  if (rightCount > 1 || rightFraction) c.setColour(HIGHLIGHT_COLOUR);
  c.write(render::NumberText(s.numberTotal).view());
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
