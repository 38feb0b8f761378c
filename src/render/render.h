// Number text and coefficients, plain or as three-row stacked fractions.
#pragma once

#include <string>
#include <string_view>

#include "console/numbers.h"
#include "tutor/term_table.h"

namespace render {

// decimalText(value) without the sign position's blank of a non-negative value.
std::string numberText(float value);
// numberText(value) kept in a buffer of its own, to be written without building a string.
class NumberText {
 public:
  explicit NumberText(float value);
  std::string_view view() const { return {text_ + start_, static_cast<size_t>(end_ - start_)}; }
  int size() const { return end_ - start_; }

 private:
  char text_[console::kDecimalTextMax];
  int start_;
  int end_;
};
// Prints coef of row s.currentRow at the cursor: plain text, or a stacked fraction over
// the rows above and below when den is not 0; the cursor ends behind it on its row.
void printCoefficient(tutor::TutorState& s);
// The columns that printCoefficient takes on its row for coef over den (den 0: plain).
int coefficientWidth(float coef, float den);
// The columns of the coefficient of `row` and, for an x term, of its "ｘ", which covers a
// plain unit coefficient.
int termWidth(const tutor::TermTable& t, int row);
// Called before a term `width` columns wide: when it would not end before column 80, the
// row of terms goes on at column 30 three rows down, past its denominators and a row kept
// free for the numerators of the new band.
void fitTerm(tutor::TutorState& s, int width);
// One column to the left on the same row, so that "ｘ" covers a coefficient 1.
void stepBack(tutor::TutorState& s);

}  // namespace render
