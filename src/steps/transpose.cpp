// Transposition: x terms to the left of "=", numbers to the right, the moved terms
// with their signs changed and shown in red.
#include "render/term_row.h"
#include "steps/steps.h"

namespace steps {

using console::operator""_cells;

namespace {

using console::HIGHLIGHT_COLOUR;
using console::NORMAL_COLOUR;
using model::Side;

void moveTerm(model::Term& term, Side newSide) {
  term.coef = console::checked(-1 * term.coef);
  term.side = newSide;
}

// A term of this row: "ｘ" in the colour of its coefficient.
render::TermLook look(int colour, int equalsColour) {
  return {.colour = colour, .xColour = colour, .equalsColour = equalsColour};
}

}  // namespace

void transposeStep(Console& c, TermTable& t) {
  bool outOfPlace = false;
  for (const model::Term& term : t.terms()) {
    if (term.isX != (term.side == Side::kLeft)) outOfPlace = true;
  }
  if (!outOfPlace) {
    c.setColour(NORMAL_COLOUR);
    return;
  }
  c.write("文字の項を左辺に、"_cells);
  c.endLine();
  c.write("数字の項を右辺に移項する"_cells);
  c.tabTo(30);

  // " = " is red only when the table's last row is an x term that comes over.
  const std::span<model::Term> terms = t.terms();
  const bool lastMoves = !terms.empty() && terms.back().isX && terms.back().side == Side::kRight;
  const int equalsColour = lastMoves ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;

  render::TermRow row(c);
  for (model::Term& term : terms) {
    if (!term.isX) continue;
    int colour = NORMAL_COLOUR;
    if (term.side == Side::kRight) {
      moveTerm(term, Side::kLeft);
      colour = HIGHLIGHT_COLOUR;
    }
    row.write(term, look(colour, equalsColour));
  }
  for (const model::Term& term : terms) {
    if (term.isX || term.side == Side::kLeft) continue;
    row.write(term, look(NORMAL_COLOUR, equalsColour));
  }
  for (model::Term& term : terms) {
    if (term.isX || term.side == Side::kRight) continue;
    moveTerm(term, Side::kRight);
    row.write(term, look(HIGHLIGHT_COLOUR, equalsColour));
  }
  row.closeLeftSide(equalsColour);
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
