// Side totals: the left side into xTotal, the right side into numberTotal, and the
// combined equation, red on a side that combined several terms or still had a fraction.
#include <optional>

#include "number/decimal.h"
#include "render/term_row.h"
#include "steps/step_table.h"
#include "steps/steps.h"

namespace steps {

namespace {

// The value of a term whose denominator survived the denominator step: a multiple of 1
// divides 1, so the quotient is a decimal.
Decimal termValue(const model::Term& term) {
  if (term.den.isZero()) [[likely]] {
    return term.coef;
  }
  const std::optional<Decimal> q = number::decimalQuotient(term.coef, term.den, number::kMostDigits);
  if (!q) throw number::OverflowError();
  return *q;
}

}  // namespace

bool totalsActs(const TermTable& t) {
  int counts[2] = {0, 0};
  bool fraction = false;
  for (const model::Term& term : t.terms()) {
    ++counts[term.side != model::Side::kLeft];
    fraction |= !term.den.isZero();
  }
  return counts[0] != 1 || counts[1] != 1 || fraction;
}

// Here rather than beside the solve step: it is the left side's total.
bool solveActs(const TermTable& t) {
  Decimal left = 0;
  for (const model::Term& term : t.terms()) {
    if (term.side == model::Side::kLeft) left = left + termValue(term);
  }
  return left != 1;
}

Totals totalsStep(Console& c, const TermTable& t) {
  using screen::HIGHLIGHT_COLOUR;
  using screen::NORMAL_COLOUR;
  // Each side's figures at index 0 (left) and 1 (right): the sides of the terms follow no
  // pattern, so the index takes the place of a branch on each term.
  Decimal sums[2] = {0, 0};
  int counts[2] = {0, 0};
  // A denominator that survived the denominator step counts at its value, and its side
  // is shown, so that the number the solve step divides by is on the screen.
  bool fractions[2] = {false, false};
  try {
    for (const model::Term& term : t.terms()) {
      const int side = term.side != model::Side::kLeft;
      sums[side] = sums[side] + termValue(term);
      ++counts[side];
      fractions[side] |= !term.den.isZero();
    }
  } catch (const number::OverflowError&) {
    // A total with too many digits ends the equation under the step's heading.
    c.setColour(NORMAL_COLOUR);
    c.endLine();
    c.write(kTotalsHeading);
    throw;
  }
  const Totals totals{sums[0], sums[1]};
  const int leftCount = counts[0];
  const int rightCount = counts[1];
  const bool leftFraction = fractions[0];
  const bool rightFraction = fractions[1];
  if (leftCount == 1 && rightCount == 1 && !leftFraction && !rightFraction) return totals;

  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write(kTotalsHeading);
  c.tabTo(render::kTermColumn);
  const int leftColour = leftCount > 1 || leftFraction ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;
  const int rightColour = rightCount > 1 || rightFraction ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;
  render::TermRow row(c);
  row.write({.coef = totals.xTotal, .isX = true}, {.colour = leftColour, .xColour = leftColour});
  row.write({.coef = totals.numberTotal, .side = model::Side::kRight},
            {.colour = rightColour, .equalsColour = leftColour});
  c.endLine();
  c.setColour(NORMAL_COLOUR);
  return totals;
}

}  // namespace steps
