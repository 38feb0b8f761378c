// The five solution steps and the routines they share. Each step decides for itself
// whether it has anything to do, rewrites the table in place and prints its rows; its
// ...Acts function says beforehand whether it will (steps/step_table.h lists them).
#pragma once

#include <cstdint>

#include "model/term_table.h"
#include "number/decimal.h"
#include "number/rational.h"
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

// The answer the solve step shows for a pair of totals.
struct Answer {
  enum class Kind : uint8_t {
    kNumber,         // "ｘ = 3", "ｘ = 0.25": the exact value, a decimal
    kFraction,       // a stacked fraction in lowest terms
    kApproximation,  // "ｘ = 約 12180271", followed by "error 桁数が多すぎます"
    kNoSolution,     // "不能": the coefficient of x is 0, the number is not
    kEveryX,         // "不定": both are 0
  };
  Kind kind = Kind::kNoSolution;
  Decimal number = 0;                // kNumber
  number::Rational fraction = {};    // kFraction
  number::Approximation about = {};  // kApproximation
};

// What numberTotal / xTotal comes to, in the form the solve step writes it (a coefficient of
// 1 gives the number as it stands). May throw number::OverflowError as solveStep does.
Answer answerOf(Totals totals);
// Writes "ｘ = " and the number, fraction or approximation of `answer` from the cursor in
// `colour`, and ends its rows (a stacked fraction's two, the numerator on the row above).
void writeAnswer(Console& c, const Answer& answer, int colour);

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
// What practice mode multiplies both sides of `t` by to clear it, as textbooks do: the
// least multiple of its denominators, brackets' included; for a line with neither
// denominators nor brackets and an x term with a decimal coefficient, 10, 100, ... for
// every decimal it has; 1 when there is nothing to clear first (nor where a bracket holds
// a denominator or a product is pending: the brackets come first). OverflowError as
// denominatorMultiplier.
Decimal practiceMultiplier(const TermTable& t);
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
