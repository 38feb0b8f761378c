// A row of terms: each term composed as a strip of cells first, measured from it for the
// band layout, and written at once.
#include "render/term_row.h"

#include <cmath>
#include <optional>

#include "render/render.h"

namespace render {

using console::operator""_cells;

namespace {

using console::HIGHLIGHT_COLOUR;

}  // namespace

void TermRow::write(const model::Term& t, const TermLook& look) {
  const bool opensRight = side_ == model::Side::kLeft && t.side == model::Side::kRight;
  if (opensRight) {
    side_ = model::Side::kRight;
    first_ = true;
  }
  // The term's cells, composed first so that their width decides the band and they are
  // written at once. A stacked fraction's numerator and denominator go over and under its
  // bar from the cursor where the bar ends: the cells after it go in a second strip.
  console::CellStrip head;
  console::CellStrip rest;
  if (opensRight) head.addAscii(" = ", look.equalsColour.value_or(look.colour));
  if (look.showFactor) {
    // A negative factor brings its own "-".
    if (!first_ && t.factor >= 0) head.addAscii("+", HIGHLIGHT_COLOUR);
    head.addNumber(t.factor, HIGHLIGHT_COLOUR);
    head.addAscii("*", HIGHLIGHT_COLOUR);
  } else if (!first_ && t.coef >= 0) {
    head.addAscii("+", look.colour);
  }
  const bool parens = look.showFactor && t.coef < 0;
  if (parens) head.addAscii("(", look.colour);
  std::optional<CoefficientText> fraction;
  if (t.den == 0) {
    head.addNumber(t.coef, look.colour);
  } else {
    fraction.emplace(t.coef, t.den);
    head.addAscii(fraction->rowText(), look.colour);
  }
  const bool coversOne = t.isX && std::fabs(t.coef) == 1 && t.den == 0;
  // "ｘ" covers a plain unit coefficient's digit 1.
  if (coversOne) head.stepBack();
  console::CellStrip& after = fraction ? rest : head;
  if (t.isX) after.addCells("ｘ"_cells, look.xColour);
  if (parens) after.addAscii(")", t.isX ? look.xColour : look.colour);
  if (look.showGroupDen) {
    after.addAscii("/", HIGHLIGHT_COLOUR);
    after.addNumber(t.groupDen, HIGHLIGHT_COLOUR);
  }
  fitTerm(c_, head.columns() + rest.columns());
  // The window scrolls for a denominator before the head is written rather than between
  // its sign and the fraction: either way the head lies on one row, since fitTerm left
  // room for the whole term or starts it at most at column 30, and a head is at most 40
  // columns wide.
  if (fraction) makeRoomBelow(c_);
  c_.write(head);
  if (fraction) {
    c_.setColour(look.colour);
    printOverAndUnder(c_, *fraction);
  }
  if (fraction) c_.write(rest);
  // The colour set last stays, as if each piece had been written in its own: the group
  // divisor's red until the next term sets its own colour.
  c_.setColour(look.showGroupDen ? HIGHLIGHT_COLOUR : t.isX ? look.xColour : look.colour);
  first_ = false;
}

void TermRow::closeLeftSide(int colour) {
  if (side_ == model::Side::kRight) return;
  side_ = model::Side::kRight;
  first_ = true;
  fitTerm(c_, 3);
  c_.setColour(colour);
  c_.write(" = ");
}

}  // namespace render
