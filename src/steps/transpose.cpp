// Transposition: x terms to the left of "=", numbers to the right, the moved terms
// with their signs changed and shown in red.
#include <cmath>

#include "render/render.h"
#include "steps/steps.h"

namespace steps {

namespace {

using console::HIGHLIGHT_COLOUR;
using console::NORMAL_COLOUR;

// Writes row `row` as the next term of its side: its "+" unless nothing has been written
// on the side yet or the coefficient brings its own "-", the coefficient, and "ｘ".
void writeTerm(TutorState& s, int row) {
  const tutor::TermTable& t = s.table;
  const bool plus = s.sideMark != 0 && t.coef(row) >= 0;
  render::fitTerm(s, (plus ? 1 : 0) + render::termWidth(t, row));
  if (plus) s.console.write("+");
  render::printCoefficient(s);
  if (t.isX(row) == 1) {
    if (std::fabs(t.coef(row)) == 1 && t.den(row) == 0) render::stepBack(s);
    s.console.write("ｘ");
  }
  s.sideMark = 1;
}

// The columns of the first number after " = ": the first kept one, else the first one
// that comes over, with its sign changed; 0 when the right side stays empty.
int firstNumberWidth(const TutorState& s) {
  const tutor::TermTable& t = s.table;
  for (const float side : {1.0f, 0.0f}) {
    for (int r = 0; r < s.termCount; ++r) {
      if (t.isX(r) == 0 && t.side(r) == side) {
        return render::coefficientWidth(side == 1 ? t.coef(r) : -t.coef(r), t.den(r));
      }
    }
  }
  return 0;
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
    writeTerm(s, r);
  }
  // Still in the colour of the table's last row: red only when that row is a moved x term.
  // It goes with the first number after it, so a new band never begins right behind it.
  render::fitTerm(s, 3 + firstNumberWidth(s));
  c.write(" = ");
  s.sideMark = 0;
  c.setColour(NORMAL_COLOUR);

  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const int r = s.currentRow;
    if (t.isX(r) == 1 || t.side(r) == 0) continue;
    writeTerm(s, r);
  }
  c.setColour(HIGHLIGHT_COLOUR);
  // sideMark carries over from the kept numbers, so a moved number after them gets its "+".
  for (s.currentRow = 0; s.currentRow < s.termCount; ++s.currentRow) {
    const int r = s.currentRow;
    if (t.isX(r) == 1 || t.side(r) == 1) continue;
    moveRow(s, r, 1);
    writeTerm(s, r);
  }
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
