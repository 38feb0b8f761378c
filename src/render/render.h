// Number text and coefficients, plain or as three-row stacked fractions.
#pragma once

#include <string>

#include "tutor/term_table.h"

namespace render {

// decimalText(value) without the sign position's blank of a non-negative value.
std::string numberText(float value);
// Prints coef of row s.currentRow at the cursor: plain text, or a stacked fraction over
// the rows above and below when den is not 0; the cursor ends behind it on its row.
void printCoefficient(tutor::TutorState& s);
// One column to the left on the same row, so that "ｘ" covers a coefficient 1.
void stepBack(tutor::TutorState& s);

}  // namespace render
