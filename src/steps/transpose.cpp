// Transposition: x terms to the left of "=", numbers to the right, the moved terms
// with their signs changed and shown in red.
#include <cmath>

#include "render/render.h"
#include "steps/steps.h"

namespace steps {

namespace {

using console::HIGHLIGHT_COLOUR;
using console::NORMAL_COLOUR;

// Nothing has been written on this side yet, or the coefficient brings its own "-".
void writeSign(TutorState& s, float coef) {
  if (s.sideMark != 0 && coef >= 0) s.console.write("+");
}

void moveRow(TutorState& s, int row, float newSide) {
  s.table.coef(row) = console::checked(-1 * s.table.coef(row));
  s.table.side(row) = newSide;
}

}  // namespace

void transposeStep(TutorState& s) {
  console::Console& c = s.console;
  tutor::TermTable& t = s.table;
  bool outOfPlace = false;
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    if (t.isX(s.currentRow) + t.side(s.currentRow) != 1) outOfPlace = true;
  }
  if (!outOfPlace) {
    c.setColour(NORMAL_COLOUR);
    return;
  }
  c.write("文字の項を左辺に、");
  c.endLine();
  c.write("数字の項を右辺に移項する");
  c.tabTo(30);

  s.sideMark = 0;
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const int r = s.currentRow;
    c.setColour(NORMAL_COLOUR);
    if (t.isX(r) == 0) continue;
    if (t.side(r) == 1) {
      moveRow(s, r, 0);
      c.setColour(HIGHLIGHT_COLOUR);
    }
    writeSign(s, t.coef(r));
    render::printCoefficient(s);
    if (std::fabs(t.coef(r)) == 1 && t.den(r) == 0) render::stepBack(s);
    c.write("ｘ");
    s.sideMark = 1;
  }
  // Still in the colour of the table's last row: red only when that row is a moved x term.
  c.write(" = ");
  s.sideMark = 0;
  c.setColour(NORMAL_COLOUR);

  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const int r = s.currentRow;
    if (t.isX(r) == 1 || t.side(r) == 0) continue;
    writeSign(s, t.coef(r));
    render::printCoefficient(s);
    s.sideMark = 1;
  }
  c.setColour(HIGHLIGHT_COLOUR);
  // sideMark carries over from the kept numbers, so a moved number after them gets its "+".
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const int r = s.currentRow;
    if (t.isX(r) == 1 || t.side(r) == 1) continue;
    moveRow(s, r, 1);
    writeSign(s, t.coef(r));
    render::printCoefficient(s);
    s.sideMark = 1;
  }
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
