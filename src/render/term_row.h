// The writer of a row of terms, which the pending form, the applied row and the
// transposition share: signs, " = ", coefficients, "ｘ", colours and the band layout.
#pragma once

#include <optional>

#include "model/term_table.h"
#include "screen/console.h"

namespace render {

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
