// Typed lines through a whole practice session on the in-memory console, and the verdict
// that one line of working got.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/term_table.h"
#include "steps/exact.h"
#include "support/screen.h"

namespace testing_support {

// Every row of a practice session fed `input`.
std::vector<ScreenRow> practiceRows(const std::string& input);

// What the tutor answered to `line` typed after `equation`: the first row after its prompt
// that begins with "〇" or "✕" (for "〇" only the heading before column 30), and the row
// it stands on.
struct Verdict {
  std::string text;
  ScreenRow row;
  std::vector<ScreenRow> after;  // the rows after that one, up to the next prompt
};
Verdict verdictOf(const std::string& equation, const std::string& line);

// A number as a row shows it, exactly; nothing for a text in another form (1.2E+07).
std::optional<exact::Rational> shown(number::Decimal value);
// The two sides of a table the parser filled, read by the tests alone: each term's coef
// times its factor over its denominators, as the row shows each number. Nothing when a
// number is not shown as a decimal.
std::optional<std::array<exact::Linear, 2>> exactSides(const model::TermTable& t);
// exactSides of `line` as the parser reads a line of working; nothing when it refuses it.
std::optional<std::array<exact::Linear, 2>> exactSides(const std::string& line);

}  // namespace testing_support
