// Number text and stacked fractions.
#include "render/render.h"

#include <cmath>
#include <string>

namespace render {

std::string numberText(float value) {
  std::string text = console::decimalText(value);
  if (value < 0) return text;
  return text.substr(1);
}

void printCoefficient(tutor::TutorState& s) {
  console::Console& c = s.console;
  const float coef = s.table.coef(s.currentRow);
  const float den = s.table.den(s.currentRow);
  if (den == 0) {
    c.write(numberText(coef));
    return;
  }
  const int entry = c.cursorColumn();
  if (c.cursorRow() == console::kRows - 1) {
    // The denominator needs the row below: scroll first, then resume on the row above.
    c.endLine();
    c.moveCursor(entry, c.cursorRow() - 1);
  }
  if (coef < 0) c.write("- ");
  const std::string numerator = numberText(std::fabs(coef));
  const std::string denominator = numberText(den);
  const int n = static_cast<int>(numerator.size());
  const int d = static_cast<int>(denominator.size());
  const int w = d > n ? d : n;
  c.moveCursor(c.cursorColumn(), c.cursorRow() - 1);
  c.write(numerator);
  c.moveCursor(c.cursorColumn() - n, c.cursorRow() + 1);
  c.write(std::string(w, '-'));
  // Down and back in one move: a bar that ends in the last column leaves the cursor past
  // the end, where a separate move down would be clamped one column short.
  c.moveCursor(c.cursorColumn() - w, c.cursorRow() + 1);
  if (n > d) c.moveCursor(c.cursorColumn() + n - d, c.cursorRow());
  c.write(denominator);
  c.moveCursor(c.cursorColumn(), c.cursorRow() - 1);
}

void stepBack(tutor::TutorState& s) {
  s.console.moveCursor(s.console.cursorColumn() - 1, s.console.cursorRow());
}

}  // namespace render
