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

void solveStep(TutorState& s) {
  using console::HIGHLIGHT_COLOUR;
  using console::NORMAL_COLOUR;
  console::Console& c = s.console;
  if (s.xTotal == 1) {
    c.setColour(NORMAL_COLOUR);
    return;
  }
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("両辺をｘの係数");
  c.writeNumber(s.xTotal);
  c.write("で割る");
  c.tabTo(30);
  if (s.xTotal == 0) {
    c.write(s.numberTotal == 0 ? "不定" : "不能");
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  c.setColour(HIGHLIGHT_COLOUR);
  c.write("ｘ = ");
  const float quotient = console::checked(s.numberTotal / s.xTotal);
  const float sign = static_cast<float>(console::sign(quotient));
  const float magnitude = std::fabs(quotient);
  s.workNum = std::fabs(s.numberTotal);
  s.workDen = std::fabs(s.xTotal);

  // The product is exact in double (24 + 14 bits), so a magnitude such as 0.1f, which
  // lies slightly above 0.1, is not taken for a four-place decimal.
  const double scaled = static_cast<double>(magnitude) * kDecimalScale;
  const bool wholeTotals = isWhole(s.xTotal) && isWhole(s.numberTotal);
  if (scaled == std::floor(scaled) && !(wholeTotals && !isWhole(magnitude))) {
    c.write(render::NumberText(sign * magnitude).view());
    c.endLine();
    c.setColour(NORMAL_COLOUR);
    return;
  }

  // Both are scaled together, so the ratio stays; every float from 2^23 on is whole.
  while (!isWhole(s.workNum) || !isWhole(s.workDen)) {
    s.workNum = console::checked(s.workNum * kScaleStep);
    s.workDen = console::checked(s.workDen * kScaleStep);
  }
  if (s.workNum <= kLargestFractionPart && s.workDen <= kLargestFractionPart) {
    reduceFraction(s);
    s.currentRow = 0;
    s.table.coef(0) = sign * s.workNum;
    s.table.den(0) = s.workDen;
    render::printCoefficient(s);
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
