// Number texts, and coefficients plain and stacked as a row of terms draws them.
#include "render/render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/term_row.h"
#include "support/screen.h"
#include "support/session.h"

namespace render {
namespace {

using number::Decimal;
using number::operator""_dec;
using screen::HIGHLIGHT_COLOUR;
using screen::NORMAL_COLOUR;
using testing_support::MemoryConsole;

TEST(NumberText, DropsTheBlankOfTheSignPositionOnly) {
  const struct {
    Decimal value;
    const char* text;
  } kCases[] = {
      {7, "7"},
      {-7, "-7"},
      {0, "0"},
      {-12, "-12"},
      {0.25_dec, "0.25"},
      {-0.5_dec, "-0.5"},
      {2.5_dec, "2.5"},
      {0.3333333_dec, "0.3333333"},
      {-0.6666667_dec, "-0.6666667"},
      {10000000, "10000000"},
      {-0.00001_dec, "-0.00001"},
      {-1234567.5_dec, "-1234567.5"},
  };
  for (const auto& c : kCases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// Window rows `first`..`last` as text, each followed by its colour marks.
std::vector<std::string> windowRows(const MemoryConsole& mc, int first, int last) {
  // Each row adds two entries, text then marks, in the order expectRow() adds them, so the two
  // lists can be compared whole.
  std::vector<std::string> out;
  for (int r = first; r <= last; ++r) {
    out.push_back(mc.windowText(r));
    out.push_back(mc.windowColours(r));
  }
  return out;
}

// A window row holding `text` from `column`, and its marks when every character
// written there is red or normal.
void expectRow(std::vector<std::string>& rows, int column, const std::string& text, bool red) {
  // An empty text stands for a row nothing was written on, so not even the blanks before the
  // column are expected.
  if (text.empty()) {
    rows.insert(rows.end(), {"", ""});
    return;
  }
  // Blanks get a dot even in red, as the padding before a short denominator is not coloured. One
  // mark is added per byte, so the text must be ASCII.
  std::string colours(column, '.');
  for (const char ch : text) colours += red && ch != ' ' ? 'r' : '.';
  rows.insert(rows.end(), {std::string(column, ' ') + text, colours});
}

TEST(TermRow, DrawsPlainNumbersAndStackedFractions) {
  // Rows above, at and below the cursor, from the entry column.
  const struct {
    Decimal coef, den;
    int column;
    bool red;
    const char *above, *bar, *below;
    int endColumn;
  } kCases[] = {
      {-3, 0, 40, false, "", "-3", "", 42},
      {5, 3, 40, true, "5", "-", "3", 41},
      {-12, 5, 40, false, "  12", "- --", "   5", 44},
      {3, 10, 40, true, "3", "--", "10", 42},
      {1.5_dec, 0.25_dec, 40, false, "1.5", "----", "0.25", 44},
      {123, 45, 40, true, "123", "---", " 45", 43},
      // Ending in the last column: the denominator still ends under the bar's last
      // column, and the cursor stays in the last column.
      {12, 5, 78, false, "12", "--", " 5", 79},
  };
  for (const auto& c : kCases) {
    MemoryConsole mc;
    const int colour = c.red ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;
    mc.console().setColour(colour);
    mc.console().moveCursor(c.column, 10);
    TermRow(mc.console()).write({.coef = c.coef, .den = c.den}, {.colour = colour});
    std::vector<std::string> expected;
    expectRow(expected, c.column, c.above, c.red);
    expectRow(expected, c.column, c.bar, c.red);
    expectRow(expected, c.column, c.below, c.red);
    const std::string label = numberText(c.coef) + "/" + numberText(c.den);
    EXPECT_EQ(windowRows(mc, 9, 11), expected) << label;
    EXPECT_EQ(mc.console().cursorRow(), 10) << label;
    EXPECT_EQ(mc.console().cursorColumn(), c.endColumn) << label;
  }
}

TEST(TermRow, AFractionDueOnTheBottomRowScrollsOnce) {
  MemoryConsole mc;
  screen::Console& c = mc.console();
  c.moveCursor(0, 21);
  c.write("above");
  c.moveCursor(0, 23);
  c.write("abc");
  c.moveCursor(40, 23);
  TermRow row(c);
  row.write({.coef = 5, .den = 3}, {});
  EXPECT_EQ(c.cursorRow(), 22);
  EXPECT_EQ(c.cursorColumn(), 41);
  row.write({.coef = -2, .den = 7}, {});
  EXPECT_EQ(c.cursorRow(), 22);
  EXPECT_EQ(c.cursorColumn(), 44);
  const std::vector<std::string> expected = {
      "above",
      ".....",
      std::string(40, ' ') + "5  2",
      std::string(44, '.'),
      "abc" + std::string(37, ' ') + "-- -",
      std::string(44, '.'),
      std::string(40, ' ') + "3  7",
      std::string(44, '.'),
  };
  EXPECT_EQ(windowRows(mc, 20, 23), expected);
}

TEST(TermRow, LetsXCoverAUnitCoefficient) {
  const struct {
    Decimal coef;
    const char* text;
  } kCases[] = {{1, "ｘ"}, {-1, "-ｘ"}, {1.5_dec, "1.5ｘ"}, {-10, "-10ｘ"}};
  for (const auto& c : kCases) {
    MemoryConsole mc;
    mc.console().moveCursor(30, 5);
    TermRow(mc.console()).write({.coef = c.coef, .isX = true}, {});
    EXPECT_EQ(mc.windowText(5), std::string(30, ' ') + c.text) << c.coef;
  }
}

}  // namespace
}  // namespace render
