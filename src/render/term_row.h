// The writer of a row of terms, which every step's row shares (the pending form, the
// applied row, the transposition, the totals and the answer): signs, " = ", coefficients,
// "ｘ", colours and the band layout.
#pragma once

#include <optional>

#include "model/term_table.h"
#include "screen/console.h"

namespace render {

// Where every row of terms begins, after the step's heading.
constexpr int kTermColumn = 30;
// Whether a term `columns` wide from column `start`, with a stacked fraction's bar ending
// `barEnd` columns into it (0 for none), is written where it stands: it ends on its row,
// and its bar ends before the last column.
constexpr bool staysOnRow(int start, int columns, int barEnd) {
  return (start + columns <= screen::kColumns) &
         ((barEnd == 0) | (start + barEnd < screen::kColumns));
}
// Called before a term `width` columns wide: when it would not end before column 80, the
// row of terms goes on at column 30 three rows down, past its denominators and a row kept
// free for the numerators of the new band.
inline void fitTerm(screen::Console& c, int width) {
  // A term wider than a whole band would not fit on a new one either.
  if (c.cursorColumn() + width <= screen::kColumns || c.cursorColumn() <= kTermColumn) return;
  c.endLine();
  c.endLine();
  c.endLine();
  c.tabTo(kTermColumn);
}

// What a step shows of one term beyond the term itself.
struct TermLook {
  int colour = screen::NORMAL_COLOUR;   // its "+", the " = " before it and its coefficient
  int xColour = screen::NORMAL_COLOUR;  // its "ｘ"
  std::optional<int> equalsColour = std::nullopt;  // the " = " before it, when not `colour`
  bool showFactor = false;                         // its factor in front, red: "+2*", "-1*"
  bool showGroupDen = false;                       // its groupDen behind, red: "/4"
};

// One row of terms, written from the cursor. The row begins on the left side; " = " is
// written once, where a right-side term follows a left-side one.
class TermRow {
 public:
  explicit TermRow(screen::Console& c) : c_(c) {}

  // Writes `t` as the next term: " = " where the side changes, "+" before a coefficient
  // (or shown factor) that is not negative unless the term is the first of its side, a
  // negative coefficient in parentheses behind a shown factor, the coefficient plain or
  // stacked, and "ｘ" covering a plain unit coefficient. A term that would reach past
  // the last column goes on to a new band first, " = " with it.
  void write(const model::Term& t, const TermLook& look);

 private:
  screen::Console& c_;
  bool first_ = true;  // nothing written yet on the current side
  model::Side side_ = model::Side::kLeft;
};

}  // namespace render
