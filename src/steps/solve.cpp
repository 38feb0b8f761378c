// Solving for x: both sides divided by the coefficient of x, the answer as a number,
// a reduced stacked fraction or an approximation, or the verdict for a zero coefficient.
#include <cmath>

#include "render/render.h"
#include "render/term_row.h"
#include "steps/arithmetic.h"
#include "steps/steps.h"

namespace steps {

using screen::operator""_cells;

namespace {

constexpr int kDecimalPlaces = 4;
constexpr float kLargestFractionPart = 32767;

using number::isWhole;

}  // namespace

void solveStep(Console& c, Totals totals) {
  using screen::HIGHLIGHT_COLOUR;
  using screen::NORMAL_COLOUR;
  const float xTotal = totals.xTotal;
  const float numberTotal = totals.numberTotal;
  if (xTotal == 1) {
    c.setColour(NORMAL_COLOUR);
    return;
  }
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("両辺をｘの係数"_cells);
  c.writeNumber(xTotal);
  c.write("で割る"_cells);
  c.tabTo(render::kTermColumn);
  if (xTotal == 0) {
    if (numberTotal == 0) {
      c.write("不定"_cells);
    } else {
      c.write("不能"_cells);
    }
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  c.setColour(HIGHLIGHT_COLOUR);
  c.write("ｘ = "_cells);
  const float quotient = divide(numberTotal, xTotal);
  const float sign = static_cast<float>(number::sign(quotient));
  const float magnitude = std::fabs(quotient);
  float workNum = std::fabs(numberTotal);
  float workDen = std::fabs(xTotal);

  // Tested on the exact quotient of the totals' decimals, not on the rounded magnitude:
  // 6.85 / 10 is 0.685, and 25165840 / 3 is not whole although its float is. A quotient
  // of a total with a fraction part must also fit the seven digits of its text, or the
  // text would pass off a rounded value as the answer (3682991.25 / 50).
  // For whole totals a whole quotient has four places too, so one test settles it.
  const bool wholeTotals = isWhole(xTotal) && isWhole(numberTotal);
  if (wholeTotals ? isMultipleOf(numberTotal, xTotal)
                  : quotientHasPlaces(numberTotal, xTotal, kDecimalPlaces) &&
                        shortDecimalQuotient(numberTotal, xTotal)) {
    c.write(render::NumberText(sign * magnitude).view());
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  scaleToWhole(workNum, workDen);
  if (workNum <= kLargestFractionPart && workDen <= kLargestFractionPart) {
    const Reduced answer = reduceFraction(workNum, workDen);
    render::TermRow(c).write({.coef = sign * answer.num, .den = answer.den},
                             {.colour = HIGHLIGHT_COLOUR});
    // The first passes the denominator's row, the second leaves it.
    c.endLine();
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  c.write("約 "_cells);
  c.write(render::NumberText(sign * magnitude).view());
  c.endLine();
  c.setColour(NORMAL_COLOUR);
  c.write("error 桁数が多すぎます"_cells);
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
