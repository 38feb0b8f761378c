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

// The answer numberTotal / xTotal (xTotal not 0) in the form that shows it exactly: a
// number or a fraction; the approximation when neither does.
Answer exactAnswer(Decimal xTotal, Decimal numberTotal) {
  const std::optional<Decimal> quotient =
      number::decimalQuotient(numberTotal, xTotal, number::kMostDigits);
  if (quotient && quotient->isWhole()) return {.kind = Answer::Kind::kNumber, .number = *quotient};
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
  if (fraction && (wholeTotals || !shortDecimal)) {
    return {.kind = Answer::Kind::kFraction, .fraction = *fraction};
  }
  // A decimal of any number of places is still the exact answer (0.0000001 for 10000000x = 1).
  if (quotient) return {.kind = Answer::Kind::kNumber, .number = *quotient};
  return {.kind = Answer::Kind::kApproximation,
          .about = number::approximateQuotient(numberTotal, xTotal)};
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
    c.write(kEveryXVerdict);
  } else {
    c.write(kNoSolutionVerdict);
  }
  c.endLine();
  c.setColour(screen::NORMAL_COLOUR);
}

}  // namespace

Answer answerOf(Totals totals) {
  if (totals.xTotal == 1) return {.kind = Answer::Kind::kNumber, .number = totals.numberTotal};
  if (totals.xTotal.isZero()) {
    return {.kind =
                totals.numberTotal.isZero() ? Answer::Kind::kEveryX : Answer::Kind::kNoSolution};
  }
  return exactAnswer(totals.xTotal, totals.numberTotal);
}

void writeAnswer(Console& c, const Answer& answer, int colour) {
  c.setColour(colour);
  c.write(kAnswerLabel);
  if (answer.kind == Answer::Kind::kFraction) {
    render::TermRow(c).write({.coef = Decimal::exact(answer.fraction.num(), 0),
                              .den = Decimal::exact(answer.fraction.den(), 0)},
                             {.colour = colour});
    // The first passes the denominator's row, the second leaves it.
    c.endLine();
    c.endLine();
    return;
  }
  if (answer.kind == Answer::Kind::kApproximation) {
    c.write("約 "_cells);
    c.write(render::NumberText(answer.about).view());
  } else {
    c.write(render::NumberText(answer.number).view());
  }
  c.endLine();
}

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
  const Answer answer = exactAnswer(xTotal, numberTotal);
  writeAnswer(c, answer, HIGHLIGHT_COLOUR);
  c.setColour(NORMAL_COLOUR);
  if (answer.kind == Answer::Kind::kApproximation) {
    c.write("error 桁数が多すぎます"_cells);
    c.endLine();
  }
}

}  // namespace steps
