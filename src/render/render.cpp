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

void printCoefficient(tutor::TutorState& s) {
  console::Console& c = s.console;
  const float coef = s.table.coef(s.currentRow);
  const float den = s.table.den(s.currentRow);
  if (den == 0) {
    c.write(NumberText(coef).view());
    return;
  }
  const int entry = c.cursorColumn();
  if (c.cursorRow() == console::kRows - 1) {
    // The denominator needs the row below: scroll first, then resume on the row above.
    c.endLine();
    c.moveCursor(entry, c.cursorRow() - 1);
  }
  if (coef < 0) c.write("- ");
  const NumberText numerator(std::fabs(coef));
  const NumberText denominator(den);
  const int n = numerator.size();
  const int d = denominator.size();
  const int w = d > n ? d : n;
  c.moveCursor(c.cursorColumn(), c.cursorRow() - 1);
  c.write(numerator.view());
  c.moveCursor(c.cursorColumn() - n, c.cursorRow() + 1);
  c.write(std::string(w, '-'));
  // Down and back in one move: a bar that ends in the last column leaves the cursor past
  // the end, where a separate move down would be clamped one column short.
  c.moveCursor(c.cursorColumn() - w, c.cursorRow() + 1);
  if (n > d) c.moveCursor(c.cursorColumn() + n - d, c.cursorRow());
  c.write(denominator.view());
  c.moveCursor(c.cursorColumn(), c.cursorRow() - 1);
}

namespace {

// The length of numberText(value); small whole values, the common case, are counted
// without building the text.
int numberWidth(float value) {
  const float magnitude = std::fabs(value);
  if (magnitude < 1e7f) {
    if (const auto whole = static_cast<uint32_t>(magnitude);
        static_cast<float>(whole) == magnitude) {
      int width = value < 0 ? 2 : 1;
      for (uint32_t m = whole; m >= 10; m /= 10) ++width;
      return width;
    }
  }
  return NumberText(value).size();
}

}  // namespace

int coefficientWidth(float coef, float den) {
  if (den == 0) return numberWidth(coef);
  const int n = numberWidth(std::fabs(coef));
  const int d = numberWidth(den);
  return (coef < 0 ? 2 : 0) + (d > n ? d : n);
}

int termWidth(const tutor::TermTable& t, int row) {
  const int width = coefficientWidth(t.coef(row), t.den(row));
  if (t.isX(row) != 1) return width;
  const bool unit = std::fabs(t.coef(row)) == 1 && t.den(row) == 0;
  return width + (unit ? 1 : 2);
}

void fitTerm(tutor::TutorState& s, int width) {
  console::Console& c = s.console;
  // A term wider than a whole band would not fit on a new one either.
  if (c.cursorColumn() + width <= console::kColumns || c.cursorColumn() <= kTermColumn) return;
  c.endLine();
  c.endLine();
  c.endLine();
  c.tabTo(kTermColumn);
}

void stepBack(tutor::TutorState& s) {
  s.console.moveCursor(s.console.cursorColumn() - 1, s.console.cursorRow());
}

}  // namespace render
