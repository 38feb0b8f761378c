// Solving for x: both sides divided by the coefficient of x, the answer as a number,
// a reduced stacked fraction or an approximation, or the verdict for a zero coefficient.
#include <cmath>

#include "render/render.h"
#include "steps/steps.h"

namespace steps {

namespace {

constexpr double kDecimalScale = 10000;
constexpr float kScaleStep = 10;
constexpr float kLargestFractionPart = 32767;

bool isWhole(float value) { return value == console::integerPart(value); }

}  // namespace

void solveStep(Console& c, Totals totals) {
  using console::HIGHLIGHT_COLOUR;
  using console::NORMAL_COLOUR;
  const float xTotal = totals.xTotal;
  const float numberTotal = totals.numberTotal;
  if (xTotal == 1) {
    c.setColour(NORMAL_COLOUR);
    return;
  }
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("両辺をｘの係数");
  c.writeNumber(xTotal);
  c.write("で割る");
  c.tabTo(30);
  if (xTotal == 0) {
    c.write(numberTotal == 0 ? "不定" : "不能");
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  c.setColour(HIGHLIGHT_COLOUR);
  c.write("ｘ = ");
  const float quotient = console::checked(numberTotal / xTotal);
  const float sign = static_cast<float>(console::sign(quotient));
  const float magnitude = std::fabs(quotient);
  float workNum = std::fabs(numberTotal);
  float workDen = std::fabs(xTotal);

  // The product is exact in double (24 + 14 bits), so a magnitude such as 0.1f, which
  // lies slightly above 0.1, is not taken for a four-place decimal.
  const double scaled = static_cast<double>(magnitude) * kDecimalScale;
  const bool wholeTotals = isWhole(xTotal) && isWhole(numberTotal);
  if (scaled == std::floor(scaled) && !(wholeTotals && !isWhole(magnitude))) {
    c.write(render::NumberText(sign * magnitude).view());
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  // Both are scaled together, so the ratio stays; every float from 2^23 on is whole.
  while (!isWhole(workNum) || !isWhole(workDen)) {
    workNum = console::checked(workNum * kScaleStep);
    workDen = console::checked(workDen * kScaleStep);
  }
  if (workNum <= kLargestFractionPart && workDen <= kLargestFractionPart) {
    const Reduced answer = reduceFraction(workNum, workDen);
    render::printCoefficient(c, sign * answer.num, answer.den);
    // The first passes the denominator's row, the second leaves it.
    c.endLine();
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  c.write("約 ");
  c.write(render::NumberText(sign * magnitude).view());
  c.endLine();
  c.setColour(NORMAL_COLOUR);
  c.write("error 桁数が多すぎます");
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
