// Number text and coefficients, plain or as three-row stacked fractions.
#pragma once

#include <string>
#include <string_view>

#include "model/term_table.h"
#include "number/number_text.h"
#include "screen/console.h"

namespace render {

// decimalText(value) without the sign position's blank of a non-negative value.
std::string numberText(number::Decimal value);
// numberText(value) kept in a buffer of its own, to be written without building a string.
class NumberText {
 public:
  explicit NumberText(number::Decimal value)
      : start_(value.sign() < 0 ? 0 : 1),
        end_(static_cast<int>(number::writeDecimalText(value, text_) - text_)) {}
  // No text: size() 0.
  NumberText() : start_(0), end_(0) {}
  // The text, followed by Console::kAsidePadding bytes that may be read.
  std::string_view view() const { return {text_ + start_, static_cast<size_t>(end_ - start_)}; }
  int size() const { return end_ - start_; }

 private:
  char text_[number::kDecimalTextMax + screen::Console::kAsidePadding];
  int start_;
  int end_;
};
// The number texts of coef over den, formatted once to be measured and printed: the plain
// value when den is 0, otherwise the magnitude of coef over den.
class CoefficientText {
 public:
  CoefficientText(number::Decimal coef, number::Decimal den)
      : negative_(coef.sign() < 0),
        stacked_(!den.isZero()),
        top_(stacked_ ? coef.magnitude() : coef),
        bottom_(stacked_ ? NumberText(den) : NumberText()) {}
  // A stacked fraction: a numerator and a denominator over and under the row.
  bool stacked() const { return stacked_; }
  // What printCoefficient writes on its row: the plain value, or the "- " of a negative
  // fraction and the bar.
  std::string_view rowText() const;
  // The columns that printCoefficient takes on its row.
  int width() const { return static_cast<int>(rowText().size()); }
  // Appends rowText() to `strip` in `colour`.
  void addRowText(screen::CellStrip& strip, int colour) const;

 private:
  friend void writeOverAndUnder(screen::Console& c, const CoefficientText& text, int end);
  // A stacked fraction's bar: as long as the longer of numerator and denominator.
  int barWidth() const { return bottom_.size() > top_.size() ? bottom_.size() : top_.size(); }
  bool negative_;
  bool stacked_;
  NumberText top_;     // the plain value, or the numerator
  NumberText bottom_;  // the denominator; no text for a plain value
};
// Prints coef over den at the cursor: plain text when den is 0, otherwise a stacked
// fraction over the rows above and below; the cursor ends behind it on its row.
void printCoefficient(screen::Console& c, const CoefficientText& text);
inline void printCoefficient(screen::Console& c, number::Decimal coef, number::Decimal den) {
  printCoefficient(c, CoefficientText(coef, den));
}
inline void printCoefficient(screen::Console& c, const model::Term& t) {
  printCoefficient(c, t.coef, t.den);
}
// printCoefficient's first step, for a caller that writes rowText() itself, in one write
// with what comes before it: on the bottom row the window scrolls up one row and the cursor
// goes back to its column on the row above, so that a denominator has a row below.
inline void makeRoomBelow(screen::Console& c) {
  if (c.cursorRow() != screen::kRows - 1) return;
  const int entry = c.cursorColumn();
  c.endLine();
  c.moveCursor(entry, c.cursorRow() - 1);
}
// printCoefficient's last step, with the cursor directly behind the bar of rowText(): the
// numerator over the bar, the denominator under it; the cursor ends behind the bar (in the
// last column when the bar ends there). Only for a stacked fraction.
void printOverAndUnder(screen::Console& c, const CoefficientText& text);
// printOverAndUnder for the bar that ends before column `end` of the cursor's row, with the
// cursor anywhere on that row: it stays where it is.
void writeOverAndUnder(screen::Console& c, const CoefficientText& text, int end);
// Where every row of terms begins.
constexpr int kTermColumn = 30;
// Called before a term `width` columns wide: when it would not end before column 80, the
// row of terms goes on at column 30 three rows down, past its denominators and a row kept
// free for the numerators of the new band.
inline void fitTerm(screen::Console& c, int width) {
  // A term wider than a whole band would not fit on a new one either.
  if (c.cursorColumn() + width <= screen::kColumns || c.cursorColumn() <= kTermColumn) return;
  c.endLine();
  c.endLine();
  c.endLine();
  c.tabTo(kTermColumn);
}
// One column to the left on the same row, so that "ｘ" covers a coefficient 1.
void stepBack(screen::Console& c);

inline std::string_view CoefficientText::rowText() const {
  if (!stacked_) return top_.view();
  // The sign and the longest bar: a numerator or denominator of kDecimalTextMax characters.
  static constexpr char kSignedBar[] = "- ----------------------";
  static_assert(sizeof kSignedBar > 2 + number::kDecimalTextMax);
  const int sign = negative_ ? 2 : 0;
  return {kSignedBar + 2 - sign, static_cast<size_t>(sign + barWidth())};
}

inline void CoefficientText::addRowText(screen::CellStrip& strip, int colour) const {
  if (!stacked_) {
    strip.addAscii(top_.view(), colour);
    return;
  }
  // The bar as a run of one character: a copy of a length that varies costs a call.
  if (negative_) strip.addAscii("- ", colour);
  strip.addRepeated('-', barWidth(), colour);
}

}  // namespace render
