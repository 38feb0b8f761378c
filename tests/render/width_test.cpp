// The measured width of a coefficient and of an x term against what printing them takes.
#include <gtest/gtest.h>

#include <string>

#include "render/render.h"
#include "support/session.h"

namespace render {
namespace {

using testing_support::MemoryConsole;

TEST(CoefficientWidth, IsTheCursorMoveOfPrintingIt) {
  const struct {
    float coef, den;
    int width;
  } kCases[] = {
      {7, 0, 1},        {-12, 0, 3},      {0, 0, 1},   {-0.0f, 0, 1}, {0.25f, 0, 4},
      {10000000, 0, 5}, {5, 3, 1},        {-12, 5, 4}, {3, 10, 2},    {-1, 1234567, 9},
      {123, 45, 3},     {1.5f, 0.25f, 4}, {0, 3, 1},
  };
  for (const auto& c : kCases) {
    const std::string label = std::to_string(c.coef) + "/" + std::to_string(c.den);
    EXPECT_EQ(coefficientWidth(c.coef, c.den), c.width) << label;
    MemoryConsole mc;
    tutor::TutorState s(mc.console());
    s.table.coef(0) = c.coef;
    s.table.den(0) = c.den;
    mc.console().moveCursor(40, 10);
    printCoefficient(s);
    EXPECT_EQ(mc.console().cursorColumn() - 40, c.width) << label;
  }
}

TEST(TermWidth, CountsTheXAndTheDigitItCovers) {
  const struct {
    float coef, den, isX;
    int width;
  } kCases[] = {
      {1, 0, 1, 2}, {-1, 0, 1, 3}, {1, 0, 0, 1},   {2, 0, 1, 3},
      {1, 3, 1, 3}, {-1, 3, 1, 5}, {-12, 0, 1, 5}, {10, 3, 0, 2},
  };
  for (const auto& c : kCases) {
    tutor::TermTable t;
    t.coef(2) = c.coef;
    t.den(2) = c.den;
    t.isX(2) = c.isX;
    EXPECT_EQ(termWidth(t, 2), c.width) << c.coef << "/" << c.den << " x " << c.isX;
  }
}

}  // namespace
}  // namespace render
