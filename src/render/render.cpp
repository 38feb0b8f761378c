// Number text and stacked fractions.
#include "render/render.h"

#include <cstdint>
#include <string>

namespace render {

std::string numberText(number::Decimal value) { return std::string(NumberText(value).view()); }

void printCoefficient(screen::Console& c, const CoefficientText& text) {
  if (text.stacked()) makeRoomBelow(c);
  c.write(text.rowText());
  if (text.stacked()) printOverAndUnder(c, text);
}

void printOverAndUnder(screen::Console& c, const CoefficientText& text) {
  // The bar ends at the cursor, which is past the last column when the bar ends there: the
  // numerator and denominator are placed from that column, and the cursor comes back to it
  // as a move does.
  const int end = c.cursorColumn();
  writeOverAndUnder(c, text, end);
  c.moveCursor(end, c.cursorRow());
}

void writeOverAndUnder(screen::Console& c, const CoefficientText& text, int end) {
  const int row = c.cursorRow();
  const int n = text.top_.size();
  const int d = text.bottom_.size();
  const int first = end - text.barWidth();
  // On the window's first row the numerator goes over the bar itself, as a move up from
  // there leaves the cursor on it.
  c.writeAside(first, row - 1, text.top_.view());
  // A denominator narrower than the numerator ends under the bar's last column.
  c.writeAside(n > d ? first + n - d : first, row + 1, text.bottom_.view());
}

void stepBack(screen::Console& c) { c.moveCursor(c.cursorColumn() - 1, c.cursorRow()); }

}  // namespace render
