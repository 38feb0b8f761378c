// Number text and stacked fractions.
#include "render/render.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace render {

namespace {

// Where every row of terms begins.
constexpr int kTermColumn = 30;

}  // namespace

NumberText::NumberText(float value)
    : start_(value < 0 ? 0 : 1),
      end_(static_cast<int>(console::writeDecimalText(value, text_) - text_)) {}

std::string numberText(float value) { return std::string(NumberText(value).view()); }

void printCoefficient(console::Console& c, const CoefficientText& text) {
  if (!text.stacked_) {
    c.write(text.top_.view());
    return;
  }
  const int entry = c.cursorColumn();
  if (c.cursorRow() == console::kRows - 1) {
    // The denominator needs the row below: scroll first, then resume on the row above.
    c.endLine();
    c.moveCursor(entry, c.cursorRow() - 1);
  }
  if (text.negative_) c.write("- ");
  const int n = text.top_.size();
  const int d = text.bottom_.size();
  const int w = d > n ? d : n;
  c.moveCursor(c.cursorColumn(), c.cursorRow() - 1);
  c.write(text.top_.view());
  c.moveCursor(c.cursorColumn() - n, c.cursorRow() + 1);
  // The longest bar: a numerator or denominator of kDecimalTextMax characters.
  static constexpr char kBar[] = "----------------";
  static_assert(sizeof kBar > console::kDecimalTextMax);
  c.write({kBar, static_cast<size_t>(w)});
  // Down and back in one move: a bar that ends in the last column leaves the cursor past
  // the end, where a separate move down would be clamped one column short.
  c.moveCursor(c.cursorColumn() - w, c.cursorRow() + 1);
  if (n > d) c.moveCursor(c.cursorColumn() + n - d, c.cursorRow());
  c.write(text.bottom_.view());
  c.moveCursor(c.cursorColumn(), c.cursorRow() - 1);
}

void fitTerm(console::Console& c, int width) {
  // A term wider than a whole band would not fit on a new one either.
  if (c.cursorColumn() + width <= console::kColumns || c.cursorColumn() <= kTermColumn) return;
  c.endLine();
  c.endLine();
  c.endLine();
  c.tabTo(kTermColumn);
}

void stepBack(console::Console& c) { c.moveCursor(c.cursorColumn() - 1, c.cursorRow()); }

}  // namespace render
