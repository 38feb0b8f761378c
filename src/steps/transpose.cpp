// Transposition: x terms to the left of "=", numbers to the right, the moved terms
// with their signs changed and shown in red.
#include <array>

#include "render/term_row.h"
#include "steps/step_table.h"
#include "steps/steps.h"

namespace steps {

using screen::operator""_cells;

namespace {

using model::Side;
using screen::HIGHLIGHT_COLOUR;
using screen::NORMAL_COLOUR;

// A term of this row: "ｘ" in the colour of its coefficient.
render::TermLook look(int colour, int equalsColour) {
  return {.colour = colour, .xColour = colour, .equalsColour = equalsColour};
}

}  // namespace

bool transposeActs(const TermTable& t) {
  bool moves = false;
  for (const model::Term& term : t.terms()) moves |= term.isX == (term.side == Side::kRight);
  return moves;
}

void transposeStep(Console& c, TermTable& t) {
  // The row's order: the x terms as they stand, then the numbers on the right, then those
  // on the left. One pass sorts them into lists without a branch on each term, whose
  // kinds follow no pattern.
  const std::span<model::Term> terms = t.terms();
  std::array<model::Term*, TermTable::kRows> xs;
  std::array<const model::Term*, TermTable::kRows> rightNumbers;
  std::array<model::Term*, TermTable::kRows> leftNumbers;
  int xCount = 0;
  int rightCount = 0;
  int leftCount = 0;
  bool xOnRight = false;
  for (model::Term& term : terms) {
    const bool right = term.side == Side::kRight;
    xs[xCount] = &term;
    rightNumbers[rightCount] = &term;
    leftNumbers[leftCount] = &term;
    xCount += term.isX;
    rightCount += !term.isX & right;
    leftCount += !term.isX & !right;
    xOnRight |= term.isX & right;
  }
  // transposeActs(t), told from the sorting pass.
  if (!xOnRight && leftCount == 0) {
    c.setColour(NORMAL_COLOUR);
    return;
  }
  c.write("文字の項を左辺に、"_cells);
  c.endLine();
  c.write(kTransposeHeading);
  c.tabTo(render::kTermColumn);

  // " = " is red only when the table's last row is an x term that comes over.
  const bool lastMoves = !terms.empty() && terms.back().isX && terms.back().side == Side::kRight;
  const int equalsColour = lastMoves ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;

  // A moved term changes its sign and side, and is red.
  render::TermRow row(c);
  for (int i = 0; i < xCount; ++i) {
    model::Term& term = *xs[i];
    const bool moves = term.side == Side::kRight;
    if (moves) term.coef = -term.coef;
    term.side = Side::kLeft;
    row.write(term, look(moves ? HIGHLIGHT_COLOUR : NORMAL_COLOUR, equalsColour));
  }
  for (int i = 0; i < rightCount; ++i)
    row.write(*rightNumbers[i], look(NORMAL_COLOUR, equalsColour));
  for (int i = 0; i < leftCount; ++i) {
    model::Term& term = *leftNumbers[i];
    term.coef = -term.coef;
    term.side = Side::kRight;
    row.write(term, look(HIGHLIGHT_COLOUR, equalsColour));
  }
  // A right side left with no term reads 0, so that the row is an equation.
  if (rightCount + leftCount == 0) {
    row.write({.side = Side::kRight}, look(NORMAL_COLOUR, equalsColour));
  }
  c.endLine();
  c.setColour(NORMAL_COLOUR);
}

}  // namespace steps
