// The five solution steps and the routines they share. Each step decides for itself
// whether it has anything to do, rewrites the table in place and prints its rows; its
// ...Acts function says beforehand whether it will (steps/step_table.h lists them).
#pragma once

#include <cstdint>

#include "model/term_table.h"
#include "number/decimal.h"
#include "screen/console.h"

namespace steps {

using model::TermTable;
using number::Decimal;
using screen::Console;

// The multiplier by which the denominator step clears the denominators.
enum class Multiple : uint8_t {
  // A common multiple built term by term (a shared factor may be taken twice: 4 and 6
  // give 24), the tutor's own unless asked.
  kCommon,
  // The least whole number that each denominator divides into a whole number (4 and 6
  // give 12, 1.2 and 3 give 6), as textbooks take it.
  kLeast,
};

// Which step shows the pending form, and so which heading follows it.
enum class PendingMode { kParentheses, kDenominators };

// A numerator and a denominator after reduceFraction; den 0 when it became 1.
struct Reduced {
  Decimal num;
  Decimal den;
  bool divided;  // at least one common factor was divided out
};

// The coefficient of x (the left side's total) and the right side's total.
struct Totals {
  Decimal xTotal;
  Decimal numberTotal;
};

// Shows the distributive law on parenthesised groups and pending factors (3*2), then the
// row without them.
void parenthesisStep(Console& c, TermTable& t);
// Whether `t` has a parenthesised group.
bool parenthesisActs(const TermTable& t);
// Prints the row with its pending multipliers and divisors, the follow-up heading of
// `mode`, then runs applyPending.
void showPendingForm(Console& c, TermTable& t, PendingMode mode);
// Carries out every pending factor and group divisor, reduces every fraction and
// prints the resulting row with the changed terms in red. A multiplier that is a multiple
// of a term's denominator clears it; in the denominator step (`mode`) so does one whose
// quotient by it is a decimal. Every term is worked out before the row is written.
void applyPending(Console& c, TermTable& t, PendingMode mode);
// Reduces num/den (magnitudes, den not 0): whole numbers by their common factors; with a
// part that is not whole, to the exact quotient when it is a decimal of at most seven
// significant digits; otherwise a den that is not whole scales both to whole numbers,
// which are then reduced, and a whole den keeps the fraction as it is.
Reduced reduceFraction(Decimal num, Decimal den);
// Multiplies both sides by the `multiple` of the denominators and clears them.
void denominatorStep(Console& c, TermTable& t, Multiple multiple = Multiple::kCommon);
// The multiplier denominatorStep takes for `t` by `multiple`; 1 when it has nothing to
// clear, which is so for both rules alike. May throw number::OverflowError.
Decimal denominatorMultiplier(const TermTable& t, Multiple multiple = Multiple::kCommon);
// Whether denominatorMultiplier(t) is not 1, by either rule.
bool denominatorActs(const TermTable& t);
// Moves x terms to the left and numbers to the right.
void transposeStep(Console& c, TermTable& t);
// Whether `t` has an x term on the right or a number on the left.
bool transposeActs(const TermTable& t);
// Totals each side, and prints the combined equation unless each side is one plain term.
Totals totalsStep(Console& c, const TermTable& t);
// Whether a side of `t` has more or fewer than one term, or a term with a denominator.
bool totalsActs(const TermTable& t);
// Divides both sides by the coefficient of x and prints the answer.
void solveStep(Console& c, Totals totals);
// Whether the left side of `t` (all x once transposed) totals other than 1: what the
// solve step divides by. May throw number::OverflowError as totalsStep does.
bool solveActs(const TermTable& t);

}  // namespace steps
