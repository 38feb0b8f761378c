// Solving for x: both sides divided by the coefficient of x, the answer as a number,
// a reduced stacked fraction or an approximation, or the verdict for a zero coefficient.
#include <optional>

#include "number/decimal.h"
#include "render/render.h"
#include "render/term_row.h"
#include "steps/step_table.h"
#include "steps/steps.h"

namespace steps {

using screen::operator""_cells;

namespace {

// The most decimal places of a decimal answer that comes before the fraction, for totals
// that are not both whole.
constexpr int kDecimalPlaces = 4;
// The largest numerator or denominator of an answer written as a fraction.
constexpr number::Int128 kLargestFractionPart = 9999999;

// The answer numberTotal / xTotal (xTotal not 0) in the form that shows it exactly, or
// nothing when none does.
struct Answer {
  std::optional<Decimal> decimal;            // written as a number
  std::optional<number::Rational> fraction;  // written as a stacked fraction
};

Answer exactAnswer(Decimal xTotal, Decimal numberTotal) {
  const std::optional<Decimal> quotient =
      number::decimalQuotient(numberTotal, xTotal, number::kMostDigits);
  if (quotient && quotient->isWhole()) return {.decimal = quotient, .fraction = std::nullopt};
  const bool shortDecimal = quotient && -quotient->exponent() <= kDecimalPlaces;
  std::optional<number::Rational> fraction;
  try {
    const number::Rational r = number::toRational(numberTotal) / number::toRational(xTotal);
    const number::Int128 num = r.num() < 0 ? -r.num() : r.num();
    if (!r.isWhole() && num <= kLargestFractionPart && r.den() <= kLargestFractionPart) {
      fraction = r;
    }
  } catch (const number::OverflowError&) {
  }
  // Two whole totals give a fraction first, as a student writes 1/4 for 4x = 1; a total
  // with a fraction part gives its short decimal first.
  const bool wholeTotals = xTotal.isWhole() && numberTotal.isWhole();
  if (fraction && (wholeTotals || !shortDecimal))
    return {.decimal = std::nullopt, .fraction = fraction};
  // A decimal of any number of places is still the exact answer (0.0000001 for 10000000x = 1).
  return {.decimal = quotient, .fraction = std::nullopt};
}

// The row of a zero coefficient `xTotal`: no division, the heading says why the verdict
// follows.
void writeVerdict(Console& c, Decimal xTotal, Decimal numberTotal) {
  c.write("ｘの係数が"_cells);
  c.writeNumber(xTotal);
  c.write("なので"_cells);
  c.tabTo(render::kTermColumn);
  // Each verdict written as its literal, so that the copy of its cells has a constant
  // length (a choice of either made a run of either length).
  if (numberTotal.isZero()) {
    c.write("不定"_cells);
  } else {
    c.write("不能"_cells);
  }
  c.endLine();
  c.setColour(screen::NORMAL_COLOUR);
}

}  // namespace

void solveStep(Console& c, Totals totals) {
  using screen::HIGHLIGHT_COLOUR;
  using screen::NORMAL_COLOUR;
  const Decimal xTotal = totals.xTotal;
  const Decimal numberTotal = totals.numberTotal;
  if (xTotal == 1) {
    c.setColour(NORMAL_COLOUR);
    return;
  }
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  if (xTotal.isZero()) {
    writeVerdict(c, xTotal, numberTotal);
    return;
  }
  c.write(kSolveHeading);
  c.writeNumber(xTotal);
  c.write("で割る"_cells);
  c.tabTo(render::kTermColumn);

  c.setColour(HIGHLIGHT_COLOUR);
  c.write("ｘ = "_cells);
  const Answer answer = exactAnswer(xTotal, numberTotal);
  if (answer.decimal) {
    c.write(render::NumberText(*answer.decimal).view());
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }
  if (answer.fraction) {
    render::TermRow(c).write({.coef = Decimal::exact(answer.fraction->num(), 0),
                              .den = Decimal::exact(answer.fraction->den(), 0)},
                             {.colour = HIGHLIGHT_COLOUR});
    // The first passes the denominator's row, the second leaves it.
    c.endLine();
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  c.write("約 "_cells);
  const number::Approximation about = number::approximateQuotient(numberTotal, xTotal);
  c.write(render::NumberText(about).view());
  c.endLine();
  c.setColour(NORMAL_COLOUR);
  c.write("error 桁数が多すぎます"_cells);
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
