// The screen fixture of the tests: typed lines through a whole tutor, or a table handed
// to one step; either way the rows as text with their colours under them.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/term_table.h"
#include "number/number_text.h"
#include "screen/console.h"
#include "steps/steps.h"
#include "support/session.h"

namespace testing_support {

// One screen row: its text and, under it, "r" for every red column and "." elsewhere.
// Rows compare without their trailing blanks and trailing ".".
struct ScreenRow {
  std::string text;
  std::string colours;
};
bool operator==(const ScreenRow& a, const ScreenRow& b);
std::ostream& operator<<(std::ostream& os, const ScreenRow& r);

// The row as the screen shows it.
ScreenRow screenRow(const screen::Row& row);
// `text` starting at `column` of a row.
std::string at(int column, const std::string& text);
// Colour marks `text` starting at `column`, the columns before it normal.
std::string marks(int column, const std::string& text);
// A step's line: `heading` at column 0, the row of terms and its marks from column 30.
ScreenRow row(const std::string& heading, const std::string& terms = "",
              const std::string& red = "");

// Typed lines: `input` through a fresh tutor that clears denominators by `multiple`; every
// row written out, then the window rows in use.
std::vector<ScreenRow> typedRows(const std::string& input,
                                 steps::Multiple multiple = steps::Multiple::kCommon);

constexpr model::Side kLeft = model::Side::kLeft;
constexpr model::Side kRight = model::Side::kRight;
// A plain number term or x term: no denominator, factor or group.
model::Term number(number::Decimal coef, model::Side side);
model::Term xTerm(number::Decimal coef, model::Side side);

// A table handed to one step: the terms in rows 0.., the echo line on window row 0 and
// the cursor at column 0 of row 1, as the steps find the screen. The test runs the step on
// console() and table.
class StepScreen {
 public:
  explicit StepScreen(const std::vector<model::Term>& terms);

  screen::Console& console() { return mc.console(); }
  // An empty line, then a heading with the cursor at its column 30, as the result row
  // of the pending factors finds it.
  void openResultLine();
  // Window rows 1 to the last one used.
  std::vector<ScreenRow> rows() const;
  // The terms in use.
  std::vector<model::Term> terms() const;
  // (coef, den) of every term in use.
  std::vector<std::pair<number::Decimal, number::Decimal>> fractions() const;
  // Whether factor, groupDen and groupPos are 0 on every term in use.
  bool plain() const;
  // The cursor's row counted as rows() counts: 0 is window row 1.
  int cursorRow() const { return mc.console().cursorRow() - 1; }

  MemoryConsole mc;
  model::TermTable table;
};

}  // namespace testing_support

namespace number {
// decimalText, for the tests' messages.
std::ostream& operator<<(std::ostream& os, Decimal d);
}  // namespace number

namespace model {
std::ostream& operator<<(std::ostream& os, const Term& t);
}  // namespace model
