// The five solution steps and the routines they share. Each step decides for itself
// whether it has anything to do, rewrites the table in place and prints its rows.
#pragma once

#include "tutor/term_table.h"

namespace steps {

using tutor::TutorState;

// Shows the distributive law on parenthesised groups, then the row without them.
void parenthesisStep(TutorState& s);
// Prints the row with its pending multipliers and divisors, the follow-up heading
// chosen by displayMode, then runs applyPending.
void showPendingForm(TutorState& s);
// Carries out every pending factor and group divisor, reduces every fraction and
// prints the resulting row with the changed terms in red.
void applyPending(TutorState& s);
// Divides workNum/workDen by their common factors; workDen 0 when it became 1.
// Leaves HIGHLIGHT_COLOUR in force when it divided at least once.
void reduceFraction(TutorState& s);
// Multiplies both sides by a common multiple of the denominators and clears them.
void denominatorStep(TutorState& s);
// Moves x terms to the left and numbers to the right.
void transposeStep(TutorState& s);
// Totals each side into xTotal and numberTotal.
void totalsStep(TutorState& s);
// Divides both sides by the coefficient of x and prints the answer.
void solveStep(TutorState& s);

}  // namespace steps
