// Side totals: the left side into xTotal, the right side into numberTotal, and the
// combined equation, red on a side that combined several terms.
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
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const float coef = t.coef(s.currentRow);
    if (t.side(s.currentRow) == 0) {
      s.xTotal = console::checked(s.xTotal + coef);
      ++leftCount;
    } else {
      s.numberTotal = console::checked(s.numberTotal + coef);
      ++rightCount;
    }
  }
  if (leftCount == 1 && rightCount == 1) return;

  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("左辺、右辺をそれぞれ計算する");
  c.tabTo(30);
  if (leftCount > 1) c.setColour(HIGHLIGHT_COLOUR);
  c.write(render::numberText(s.xTotal));
  if (std::fabs(s.xTotal) == 1) render::stepBack(s);
  c.write("ｘ = ");
  c.setColour(NORMAL_COLOUR);
  if (rightCount > 1) c.setColour(HIGHLIGHT_COLOUR);
  c.write(render::numberText(s.numberTotal));
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
