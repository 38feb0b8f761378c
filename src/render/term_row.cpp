// A row of terms: each term composed as a strip of cells first, measured from it for the
// band layout, and written at once with its numerator and denominator beside it.
#include "render/term_row.h"

#include "base/check.h"
#include "render/render.h"
#include "screen/composition.h"

namespace render {

using screen::operator""_cells;

namespace {

using screen::HIGHLIGHT_COLOUR;

// The most columns from a term's start to the end of its bar: " = ", "+", a factor, "*",
// "(", "- " and a bar as wide as the longest number text. From column 30 the bar ends in
// the last column at the latest.
constexpr int kMaxToBar = 3 + 1 + number::kDecimalTextMax + 1 + 1 + 2 + number::kDecimalTextMax;
static_assert(kTermColumn + kMaxToBar <= screen::kColumns);

// On the bottom row the window scrolls up one row and the cursor goes back to its column
// on the row above, so that a denominator has a row below.
[[gnu::always_inline]] inline void makeRoomBelow(screen::Console& c) {
  if (c.cursorRow() != screen::kRows - 1) return;
  const int entry = c.cursorColumn();
  c.endLine();
  c.moveCursor(entry, c.cursorRow() - 1);
}

// The numerator and denominator of `fraction`, whose bar ends before column `end` of the
// cursor's row, in `colour`.
void writeOverAndUnder(screen::Console& c, const CoefficientText& fraction, int end, int colour) {
  c.setColour(colour);
  fraction.writeOverAndUnder(c, end);
}

// Writes the cells of a term with a stacked fraction, whose bar ends at column `barEnd` of
// the strip, from the cursor: the cells up to the bar, its numerator and denominator, and
// the rest of the strip.
void writeStacked(screen::Console& c, screen::CellStrip& strip, int barEnd,
                  const CoefficientText& fraction, int colour) {
  makeRoomBelow(c);
  const int start = c.cursorColumn();
  if (staysOnRow(start, strip.columns(), barEnd)) {
    // The cells after the bar are apart from the numerator and denominator, even where the
    // numerator lands on the bar's own row, so they go with the rest of the term at once.
    c.write(strip);
    writeOverAndUnder(c, fraction, start + barEnd, colour);
    return;
  }
  // Past the last column the cursor comes back from the bar's end to that column, as a
  // move does, and what follows the bar goes on from there.
  screen::CellSpace space;
  const screen::CellStrip rest = strip.cut(barEnd, space);
  c.write(strip);
  const int end = c.cursorColumn();
  writeOverAndUnder(c, fraction, end, colour);
  c.moveCursor(end, c.cursorRow());
  c.write(rest);
}

// Whether a term on `side` opens the right side after the left one; `rowSide`, where the
// row is, and `first`, nothing written on it yet, follow. Inlined into TermRow::write. The
// choices that follow a term's signs, side and kind are made without branches where they
// only add or take back a cell or two: those follow no pattern from term to term.
[[gnu::always_inline]] inline bool openSide(model::Side side, model::Side& rowSide, bool& first) {
  const bool opensRight = (rowSide == model::Side::kLeft) & (side == model::Side::kRight);
  first = first | opensRight;
  rowSide = opensRight ? model::Side::kRight : rowSide;
  return opensRight;
}

}  // namespace

// The term's cells are composed first, so that their width decides the band and they are
// written at once: on the row itself, from the cursor, where it takes them; a stacked
// fraction's numerator and denominator go over and under its bar.
void TermRow::write(const model::Term& t, const TermLook& look) {
  const bool opensRight = openSide(t.side, side_, first_);
  // A denominator needs a row below: on the bottom row the window scrolls first, as it
  // would once the term is placed, so that the term can be composed on its own row.
  if (!t.den.isZero()) makeRoomBelow(c_);
  screen::CellSpace space;
  screen::Composition composition(c_, space);
  screen::CellStrip& cells = composition.strip();
  cells.addAsciiIf(opensRight, " = ", look.equalsColour.value_or(look.colour));
  if (look.showFactor) {
    // A negative factor brings its own "-".
    cells.addCharIf(!first_ & !t.factor.isNegative(), '+', HIGHLIGHT_COLOUR);
    cells.addNumber(t.factor, HIGHLIGHT_COLOUR);
    cells.addAscii("*", HIGHLIGHT_COLOUR);
  } else {
    cells.addCharIf(!first_ & !t.coef.isNegative(), '+', look.colour);
  }
  const bool parens = look.showFactor && t.coef.isNegative();
  if (parens) cells.addAscii("(", look.colour);
  // Not an optional, whose storage the compiler cleared for every term.
  CoefficientText fraction;
  int barEnd = 0;
  if (t.den.isZero()) {
    cells.addNumber(t.coef, look.colour);
  } else {
    fraction = CoefficientText(t.coef, t.den);
    fraction.addRowText(cells, look.colour);
    barEnd = cells.columns();
  }
  // "ｘ" covers a plain unit coefficient's digit 1. The three tests are all taken, and
  // combined without a branch.
  const bool unit = t.coef.isUnit();
  const bool whole = t.den.isZero();
  const bool coversOne = t.isX & unit & whole;
  cells.stepBack(coversOne ? 1 : 0);
  cells.addWideIf(t.isX, "ｘ"_cells, look.xColour);
  if (parens) cells.addAscii(")", t.isX ? look.xColour : look.colour);
  if (look.showGroupDen) {
    cells.addAscii("/", HIGHLIGHT_COLOUR);
    cells.addNumber(t.groupDen, HIGHLIGHT_COLOUR);
  }
  const int start = c_.cursorColumn();
  first_ = false;
  // Nearly every term stays where it is, its bar (if any) ending before the last column.
  if (staysOnRow(start, cells.columns(), barEnd)) {
    composition.commit();
    if (fraction.stacked()) writeOverAndUnder(c_, fraction, start + barEnd, look.colour);
    return;
  }
  // Any other goes aside for fitTerm to place it; either way the cells up to the bar lie on
  // one row, since fitTerm left room for the whole term or starts it at column 30, and they
  // are at most kMaxToBar columns wide.
  ICHIJI_CHECK(barEnd <= kMaxToBar);
  screen::CellStrip spilled = composition.spill();
  fitTerm(c_, spilled.columns());
  if (fraction.stacked()) {
    writeStacked(c_, spilled, barEnd, fraction, look.colour);
  } else {
    c_.write(spilled);
  }
}

}  // namespace render
