// Number text and coefficients, plain or as three-row stacked fractions.
#pragma once

#include <string>
#include <string_view>

#include "model/term_table.h"
#include "number/number_text.h"
#include "screen/console.h"

namespace render {

// decimalText(value) without the sign position's blank of a non-negative value. Only for
// the tests' plain path: each piece of a term written by itself, which the term row is
// held to.
std::string numberText(number::Decimal value);
// numberText(value) kept in a buffer of its own, to be written without building a string.
class NumberText {
 public:
  explicit NumberText(number::Decimal value)
      : start_(!value.isNegative()),
        end_(static_cast<int>(number::writeDecimalText(value, text_) - text_)) {}
  // The text of an approximation, after "約", without the sign position's blank.
  explicit NumberText(const number::Approximation& value)
      : start_(!value.negative),
        end_(static_cast<int>(number::writeApproximation(value, text_) - text_)) {}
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
// The number texts of coef over den, formatted once to be measured and written: the
// plain value when den is 0, otherwise the magnitude of coef over den.
class CoefficientText {
 public:
  // No text yet, for a term that turns out to have no denominator: nothing is formatted
  // or cleared.
  CoefficientText() : negative_(false), stacked_(false) {}
  CoefficientText(number::Decimal coef, number::Decimal den)
      : negative_(coef.isNegative()),
        stacked_(!den.isZero()),
        top_(stacked_ ? coef.magnitude() : coef),
        bottom_(stacked_ ? NumberText(den) : NumberText()) {}
  // A stacked fraction: a numerator and a denominator over and under the row.
  bool stacked() const { return stacked_; }
  // Appends what the coefficient shows on its row to `strip` in `colour`: the plain value,
  // or the "- " of a negative fraction and the bar.
  void addRowText(screen::CellStrip& strip, int colour) const;
  // For a stacked fraction whose bar ends before column `end` of the cursor's row: the
  // numerator over the bar from its first column, the denominator under it ending under
  // its last column, in the console's colour; the cursor stays where it is.
  void writeOverAndUnder(screen::Console& c, int end) const;

 private:
  // A stacked fraction's bar: as long as the longer of numerator and denominator.
  int barWidth() const { return bottom_.size() > top_.size() ? bottom_.size() : top_.size(); }
  bool negative_;
  bool stacked_;
  NumberText top_;     // the plain value, or the numerator
  NumberText bottom_;  // the denominator; no text for a plain value
};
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
