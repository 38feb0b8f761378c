// Number text and stacked fractions.
#include "render/render.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace render {

NumberText::NumberText(float value)
    : start_(value < 0 ? 0 : 1),
      end_(static_cast<int>(console::writeDecimalText(value, text_) - text_)) {}

std::string numberText(float value) { return std::string(NumberText(value).view()); }

void printCoefficient(console::Console& c, const CoefficientText& text) {
  if (text.stacked()) makeRoomBelow(c);
  c.write(text.rowText());
  if (text.stacked()) printOverAndUnder(c, text);
}

void makeRoomBelow(console::Console& c) {
  if (c.cursorRow() != console::kRows - 1) return;
  const int entry = c.cursorColumn();
  c.endLine();
  c.moveCursor(entry, c.cursorRow() - 1);
}

void printOverAndUnder(console::Console& c, const CoefficientText& text) {
  // The bar ends at the cursor, which is past the last column when the bar ends there:
  // every move is made from that column, not from where a move leaves the cursor.
  const int end = c.cursorColumn();
  const int row = c.cursorRow();
  const int n = text.top_.size();
  const int d = text.bottom_.size();
  const int first = end - (d > n ? d : n);
  c.moveCursor(first, row - 1);
  c.write(text.top_.view());
  // A denominator narrower than the numerator ends under the bar's last column.
  c.moveCursor(n > d ? first + n - d : first, row + 1);
  c.write(text.bottom_.view());
  c.moveCursor(end, row);
}

void stepBack(console::Console& c) { c.moveCursor(c.cursorColumn() - 1, c.cursorRow()); }

}  // namespace render
