// The parenthesis step, and the pending form that it shares with the denominator step:
// every term with its pending multiplier and group divisor in red.
#include <cmath>
#include <string>

#include "render/render.h"
#include "steps/steps.h"

namespace steps {

using console::HIGHLIGHT_COLOUR;
using console::NORMAL_COLOUR;

void parenthesisStep(TutorState& s) {
  bool grouped = false;
  for (int r = 0; r < s.termCount; ++r) {
    if (s.table.groupPos(r) != 0) grouped = true;
  }
  if (!grouped) return;
  console::Console& c = s.console;
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("分配法則で");
  c.tabTo(30);
  s.displayMode = 0;
  showPendingForm(s);
}

void showPendingForm(TutorState& s) {
  console::Console& c = s.console;
  tutor::TermTable& t = s.table;
  s.sideMark = 0;
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const int r = s.currentRow;
    c.setColour(NORMAL_COLOUR);
    const bool opensRight = r != 0 && s.sideMark == t.side(r);
    if (opensRight) s.sideMark = 0;
    const bool factorShown = t.hasFactor(r);
    // A negative factor brings its own "-".
    const bool factorPlus = factorShown && s.sideMark != 0 && t.factor(r) >= 0;
    const std::string factorText = factorShown ? render::numberText(t.factor(r)) : "";
    const bool plus = !factorShown && s.sideMark != 0 && t.coef(r) >= 0;
    const bool parens = factorShown && t.coef(r) < 0;
    const std::string divisor = t.groupDen(r) != 0 ? render::numberText(t.groupDen(r)) : "";
    render::fitTerm(s, (opensRight ? 3 : 0) + (factorPlus ? 1 : 0) +
                           (factorShown ? static_cast<int>(factorText.size()) + 1 : 0) +
                           (plus ? 1 : 0) + (parens ? 2 : 0) + render::termWidth(t, r) +
                           (divisor.empty() ? 0 : static_cast<int>(divisor.size()) + 1));
    if (opensRight) c.write(" = ");
    if (factorShown) {
      c.setColour(HIGHLIGHT_COLOUR);
      if (factorPlus) c.write("+");
      c.write(factorText);
      c.write("*");
      c.setColour(NORMAL_COLOUR);
    }
    if (plus) c.write("+");
    if (parens) c.write("(");
    render::printCoefficient(s);
    if (t.isX(r) == 1 && std::fabs(t.coef(r)) == 1 && t.den(r) == 0) render::stepBack(s);
    if (t.isX(r) == 1) c.write("ｘ");
    if (parens) c.write(")");
    if (!divisor.empty()) {
      // Stays red until the next term sets its own colour.
      c.setColour(HIGHLIGHT_COLOUR);
      c.write("/");
      c.write(divisor);
    }
    s.sideMark = static_cast<int>(t.side(r)) + 1;
  }
  // The row below holds the denominators; the next one stays free for the numerators
  // of the result row.
  c.endLine();
  c.endLine();
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write(s.displayMode == 0 ? "　かっこをはずす" : "  分母をはらう");
  c.tabTo(30);
  s.sideMark = 0;
  applyPending(s);
}

}  // namespace steps
