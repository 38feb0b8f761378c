// The row of terms against the same terms written one piece at a time, each sign,
// number and cursor move a console call of its own, as the steps describe them.
#include "render/term_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "render/render.h"
#include "support/screen.h"

namespace render {
namespace {

using model::Term;
using number::Decimal;
using number::operator""_dec;
using screen::Console;
using screen::HIGHLIGHT_COLOUR;
using screen::NORMAL_COLOUR;
using testing_support::MemoryConsole;

// A coefficient drawn with one move and one write at a time: the sign and the bar on their
// row, the numerator from the bar's first column on the row above (on the window's first
// row, over the bar), the denominator ending under the bar's last column on the row below,
// and back to where the bar ends. Each move is made from that end, which may be past the
// last column, where a move from the previous one's column would be clamped.
void coefficientPiecewise(Console& c, Decimal coef, Decimal den) {
  if (den.isZero()) {
    c.write(numberText(coef));
    return;
  }
  const int entry = c.cursorColumn();
  if (c.cursorRow() == screen::kRows - 1) {
    c.endLine();
    c.moveCursor(entry, c.cursorRow() - 1);
  }
  if (coef.sign() < 0) c.write("- ");
  const std::string top = numberText(coef.magnitude());
  const std::string bottom = numberText(den);
  const int n = static_cast<int>(top.size());
  const int d = static_cast<int>(bottom.size());
  const int w = d > n ? d : n;
  const int row = c.cursorRow();
  c.write(std::string(w, '-'));
  const int end = c.cursorColumn();
  c.moveCursor(end - w, row - 1);
  c.write(top);
  c.moveCursor(end - d, row + 1);
  c.write(bottom);
  c.moveCursor(end, row);
}

void termPiecewise(Console& c, const Term& t, const TermLook& look, bool opensRight, bool first) {
  if (opensRight) {
    c.setColour(look.equalsColour.value_or(look.colour));
    c.write(" = ");
  }
  c.setColour(look.colour);
  if (look.showFactor) {
    c.setColour(HIGHLIGHT_COLOUR);
    if (!first && t.factor.sign() >= 0) c.write("+");
    c.write(numberText(t.factor));
    c.write("*");
    c.setColour(look.colour);
  } else if (!first && t.coef.sign() >= 0) {
    c.write("+");
  }
  const bool parens = look.showFactor && t.coef.sign() < 0;
  if (parens) c.write("(");
  coefficientPiecewise(c, t.coef, t.den);
  if (t.isX) {
    if (t.coef.isUnit() && t.den.isZero()) c.moveCursor(c.cursorColumn() - 1, c.cursorRow());
    c.setColour(look.xColour);
    c.write("ｘ");
  }
  if (parens) c.write(")");
  if (look.showGroupDen) {
    c.setColour(HIGHLIGHT_COLOUR);
    c.write("/");
    c.write(numberText(t.groupDen));
  }
}

// The columns the term takes, measured by writing it where it has room.
int widthPiecewise(const Term& t, const TermLook& look, bool opensRight, bool first) {
  MemoryConsole scratch;
  scratch.console().moveCursor(0, 5);
  termPiecewise(scratch.console(), t, look, opensRight, first);
  return scratch.console().cursorColumn();
}

// Every row written out and in the window, cell by cell, then the cursor.
std::vector<std::string> screenState(const MemoryConsole& mc) {
  std::vector<std::string> out;
  for (const screen::Row& row : mc.allRows()) {
    std::ostringstream line;
    for (int column = 0; column < screen::kColumns; ++column) {
      const screen::Cell cell = row.cell(column);
      line << static_cast<uint32_t>(cell.code) << ':' << int{cell.colour} << ' ';
    }
    out.push_back(row.text() + " | " + line.str());
  }
  const Console& c = mc.console();
  out.push_back("cursor " + std::to_string(c.cursorColumn()) + "," + std::to_string(c.cursorRow()));
  return out;
}

// The cases that differ, and the first of them with its first row that differs.
class Differences {
 public:
  void compare(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
               const std::string& label) {
    if (expected == actual) return;
    if (count_++ != 0) return;
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    first_ = label + ", row " + std::to_string(i) +
             "\n expected: " + (i < expected.size() ? expected[i] : "(none)") +
             "\n   actual: " + (i < actual.size() ? actual[i] : "(none)");
  }
  int count() const { return count_; }
  const std::string& first() const { return first_; }

 private:
  int count_ = 0;
  std::string first_;
};

// Some text on the rows around the start, with wide characters for the term to cut; the
// odd rows carry a zero-width mark, which the row's fast paths leave to put(). Unless
// `filled` is false: then only the start row's first columns are written, and the term goes
// onto blank cells, as nearly every term does.
void fill(Console& c, int row, bool filled) {
  if (!filled) {
    c.moveCursor(0, row);
    c.write("+-+");
    return;
  }
  for (const int r : {row - 1, row, row + 1}) {
    if (r < 0 || r >= screen::kRows) continue;
    c.moveCursor(0, r);
    c.write(std::string(r % 2 != 0 ? ".\u0301" : "") +
            "ｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘｘ");
  }
}

TEST(TermRow, WritesTheCellsOfATermWrittenPieceByPiece) {
  const Term kTerms[] = {
      {.coef = 7},
      {.coef = -12, .isX = true},
      {.coef = 1, .isX = true},
      {.coef = -1, .isX = true},
      {.coef = 0},
      {.coef = 0.25_dec},
      {.coef = -123456789012_dec, .isX = true},
      {.coef = -0.00012345678901_dec, .isX = true},
      {.coef = 12345670000000000000_dec},
      {.coef = 5, .den = 3, .isX = true},
      {.coef = -12, .den = 5},
      {.coef = 3, .den = 10, .isX = true},
      {.coef = -1, .den = 1234567},
      {.coef = -6, .factor = 2, .groupDen = 4},
      {.coef = 1, .factor = -1, .isX = true},
      {.coef = -4, .isX = true, .zeroFactor = true},
      {.coef = -123, .den = 0.25_dec, .factor = -12345678.9012_dec, .groupDen = 1234567, .isX = true},
      {.coef = 12345678.9012_dec, .den = 0.00012345678901_dec, .isX = true},
      {.coef = 2, .den = 7, .factor = 15, .groupDen = 3},
  };
  const TermLook kLooks[] = {
      {},
      {.colour = HIGHLIGHT_COLOUR},
      {.colour = HIGHLIGHT_COLOUR, .xColour = HIGHLIGHT_COLOUR, .equalsColour = NORMAL_COLOUR},
      {.xColour = HIGHLIGHT_COLOUR, .equalsColour = HIGHLIGHT_COLOUR},
  };
  // Where the row begins: mid-row, near its end, on the top two and the bottom two rows, and
  // where the term ends in the last column or the one before it.
  constexpr int kEndsInLastColumn = -1;
  constexpr int kEndsBeforeLastColumn = -2;
  const struct {
    int column, row;
  } kStarts[] = {{30, 10},
                 {62, 10},
                 {75, 10},
                 {30, 23},
                 {70, 23},
                 {77, 22},
                 {4, 23},
                 {30, 0},
                 {70, 1},
                 {kEndsInLastColumn, 10},
                 {kEndsBeforeLastColumn, 10},
                 {kEndsInLastColumn, 0},
                 {kEndsInLastColumn, 23}};
  // The term under test alone, after a term on its side, and opening the right side.
  enum class Before { kNothing, kLeftTerm, kSideChange };

  Differences differences;
  int cases = 0;
  for (const Term& term : kTerms) {
    for (const TermLook& given : kLooks) {
      const TermLook look = {.colour = given.colour,
                             .xColour = given.xColour,
                             .equalsColour = given.equalsColour,
                             .showFactor = term.hasFactor(),
                             .showGroupDen = term.groupDen != 0};
      for (const auto& start : kStarts) {
        for (const bool filled : {true, false}) {
          for (const Before before : {Before::kNothing, Before::kLeftTerm, Before::kSideChange}) {
            Term t = term;
            t.side = before == Before::kSideChange ? model::Side::kRight : model::Side::kLeft;
            const Term earlier = {.coef = -3, .isX = true};
            const bool opensRight = before == Before::kSideChange;
            int column = start.column;
            if (column < 0) {
              column = screen::kColumns + start.column + 1 -
                       widthPiecewise(t, look, opensRight, before != Before::kLeftTerm);
              if (before != Before::kNothing) column -= widthPiecewise(earlier, look, false, true);
            }

            MemoryConsole rowConsole;
            fill(rowConsole.console(), start.row, filled);
            rowConsole.console().moveCursor(column, start.row);
            TermRow row(rowConsole.console());
            if (before != Before::kNothing) row.write(earlier, look);
            row.write(t, look);

            MemoryConsole pieceConsole;
            Console& c = pieceConsole.console();
            fill(c, start.row, filled);
            c.moveCursor(column, start.row);
            bool first = true;
            if (before != Before::kNothing) {
              fitTerm(c, widthPiecewise(earlier, look, false, true));
              termPiecewise(c, earlier, look, false, true);
              first = before == Before::kSideChange;
            }
            fitTerm(c, widthPiecewise(t, look, opensRight, first));
            termPiecewise(c, t, look, opensRight, first);

            ++cases;
            std::ostringstream label;
            label << t << " from column " << column << " of row " << start.row << " look "
                  << look.colour << look.xColour << look.equalsColour.value_or(-1) << " before "
                  << static_cast<int>(before) << (filled ? " filled" : " blank");
            differences.compare(screenState(pieceConsole), screenState(rowConsole), label.str());
          }
        }
      }
    }
  }
  EXPECT_EQ(differences.count(), 0)
      << "of " << cases << " cases; the first: " << differences.first();
}

}  // namespace
}  // namespace render
