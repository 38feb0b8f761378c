// Practice mode's own step that clears denominators and decimals: both sides multiplied
// by the step table's practice multiplier (the least common multiple of the
// denominators, brackets' included, or 10, 100, ... for decimals), drawn in rows of its own.
#pragma once

#include <optional>
#include <string>

#include "model/term_table.h"
#include "number/decimal.h"
#include "screen/console.h"

namespace practice {

// A line the hints drew, as the parser reads its text, and that text ("3(x-5)=4(x-3)").
struct DrawnLine {
  model::TermTable table;
  std::string typed;
};

// The terms of `t` as a student types them, with `multiplier*` before each term and
// bracket when it is not 0: "12*(x-5)/4=12*(x-3)/3", "3(x-5)=4(x-3)", "6*x/2+6*1/3=6*1".
std::string typedText(const model::TermTable& t, number::Decimal multiplier = 0);

// `t` with both sides multiplied by `multiplier` (not 0), each term and each bracket's
// factor by it and its denominator cleared where the multiplier is a multiple of it.
// OverflowError for a number beyond what a line holds.
model::TermTable multiplied(const model::TermTable& t, number::Decimal multiplier);

// Draws `t` multiplied by `multiplier` as two rows, as the steps draw theirs: "両辺を 12
// 倍して" and the products, then "  分母をはらう" ("  小数をなくす" where `t` has no
// denominator) and the line they give. Returns that line; nothing, with nothing drawn,
// where its text is not read back as a line. OverflowError as multiplied().
std::optional<DrawnLine> showClearing(screen::Console& c, const model::TermTable& t,
                                      number::Decimal multiplier);

}  // namespace practice
