// A row of terms: each term composed as a strip of cells first, measured from it for the
// band layout, and written at once with its numerator and denominator beside it.
#include "render/term_row.h"

#include <optional>

#include "render/render.h"

namespace render {

using screen::operator""_cells;

namespace {

using screen::HIGHLIGHT_COLOUR;

// Writes the cells of a term with a stacked fraction, whose bar ends at column `barEnd` of
// the strip, as the strip's cells up to there, printOverAndUnder and the rest of the strip
// would, in that order.
void writeStacked(screen::Console& c, screen::CellStrip& strip, int barEnd,
                  const CoefficientText& fraction, int colour) {
  makeRoomBelow(c);
  const int start = c.cursorColumn();
  if (start + barEnd < screen::kColumns && start + strip.columns() <= screen::kColumns) {
    // The term ends on its row and the bar before the last column: the cells after the bar
    // are apart from the numerator and denominator, even where the numerator lands on the
    // bar's own row, so they go with the rest of the term at once.
    c.write(strip);
    c.setColour(colour);
    writeOverAndUnder(c, fraction, start + barEnd);
    return;
  }
  // Past the last column the cursor comes back from the bar's end to that column, and what
  // follows the bar goes on from there.
  screen::CellSpace space;
  const screen::CellStrip rest = strip.cut(barEnd, space);
  c.write(strip);
  c.setColour(colour);
  printOverAndUnder(c, fraction);
  c.write(rest);
}

}  // namespace

void TermRow::write(const model::Term& t, const TermLook& look) {
  // The choices that follow a term's signs, side and kind are made without branches where
  // they only add or take back a cell or two: those follow no pattern from term to term.
  const bool opensRight = (side_ == model::Side::kLeft) & (t.side == model::Side::kRight);
  first_ = first_ | opensRight;
  side_ = opensRight ? model::Side::kRight : side_;
  // A denominator needs a row below: on the bottom row the window scrolls first, as it
  // would once the term is placed, so that the term can be composed on its own row.
  if (!t.den.isZero()) makeRoomBelow(c_);
  // The term's cells, composed first so that their width decides the band and they are
  // written at once: on the row itself, from the cursor, where it takes them; a stacked
  // fraction's numerator and denominator go over and under its bar.
  screen::CellSpace space;
  screen::CellStrip cells = c_.stripAtCursor(space);
  cells.addAsciiIf(opensRight, " = ", look.equalsColour.value_or(look.colour));
  if (look.showFactor) {
    // A negative factor brings its own "-".
    cells.addCharIf(!first_ & (t.factor.sign() >= 0), '+', HIGHLIGHT_COLOUR);
    cells.addNumber(t.factor, HIGHLIGHT_COLOUR);
    cells.addAscii("*", HIGHLIGHT_COLOUR);
  } else {
    cells.addCharIf(!first_ & (t.coef.sign() >= 0), '+', look.colour);
  }
  const bool parens = look.showFactor && t.coef.sign() < 0;
  if (parens) cells.addAscii("(", look.colour);
  std::optional<CoefficientText> fraction;
  int barEnd = 0;
  if (t.den.isZero()) {
    cells.addNumber(t.coef, look.colour);
  } else {
    fraction.emplace(t.coef, t.den);
    fraction->addRowText(cells, look.colour);
    barEnd = cells.columns();
  }
  // "ｘ" covers a plain unit coefficient's digit 1.
  const bool coversOne = t.isX & t.coef.isUnit() & t.den.isZero();
  cells.stepBack(coversOne ? 1 : 0);
  cells.addWideIf(t.isX, "ｘ"_cells, look.xColour);
  if (parens) cells.addAscii(")", t.isX ? look.xColour : look.colour);
  if (look.showGroupDen) {
    cells.addAscii("/", HIGHLIGHT_COLOUR);
    cells.addNumber(t.groupDen, HIGHLIGHT_COLOUR);
  }
  // Nearly every term stays where it is, its bar (if any) ending before the last column. Any
  // other is moved aside for fitTerm to place it; either way the cells up to the bar lie on
  // one row, since fitTerm left room for the whole term or starts it at most at column 30,
  // and they are at most 40 columns wide.
  const int start = c_.cursorColumn();
  if (start + cells.columns() > screen::kColumns ||
      (fraction && start + barEnd >= screen::kColumns)) {
    c_.moveAside(cells, space);
    fitTerm(c_, cells.columns());
  }
  if (fraction) {
    writeStacked(c_, cells, barEnd, *fraction, look.colour);
  } else {
    c_.write(cells);
  }
  // The colour set last stays, as if each piece had been written in its own: the group
  // divisor's red until the next term sets its own colour.
  c_.setColour(look.showGroupDen ? HIGHLIGHT_COLOUR : t.isX ? look.xColour : look.colour);
  first_ = false;
}

}  // namespace render
