// The screen fixture of the tests.
#include "support/screen.h"

#include "screen/text.h"
#include "tutor/tutor.h"

namespace testing_support {

namespace {

// Turns console rows into pairs of text and colours that tests can compare, builds expected pairs
// by hand, and prepares a console and term table for a single step. Rows read from a console pass
// through screenRow and expected ones through row; both strip trailing blanks and dots, so the two
// sides meet in one form. The stream operators print these values and the model's own types in
// assertion messages.
constexpr int kTermColumn = 30;

// When s holds nothing but c, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// string is erased.
void trim(std::string& s, char c) { s.erase(s.find_last_not_of(c) + 1); }

}  // namespace

bool operator==(const ScreenRow& a, const ScreenRow& b) {
  ScreenRow x = a;
  ScreenRow y = b;
  for (ScreenRow* r : {&x, &y}) {
    trim(r->text, ' ');
    trim(r->colours, '.');
  }
  return x.text == y.text && x.colours == y.colours;
}

std::ostream& operator<<(std::ostream& os, const ScreenRow& r) {
  return os << "{\"" << r.text << "\" | " << r.colours << "}";
}

ScreenRow screenRow(const screen::Row& row) {
  ScreenRow out{row.text(), colourLine(row, row.extent())};
  trim(out.text, ' ');
  trim(out.colours, '.');
  return out;
}

std::string at(int column, const std::string& text) { return std::string(column, ' ') + text; }

std::string marks(int column, const std::string& text) { return std::string(column, '.') + text; }

ScreenRow row(const std::string& heading, const std::string& terms, const std::string& red) {
  ScreenRow out{heading, marks(kTermColumn, red)};
  // The gap is counted in display columns, not bytes: "一 次 方 程 式" is 14 columns wide and gets 16
  // blanks. The heading must not be wider than 30 columns, because a negative count becomes a huge
  // string size and throws.
  if (!terms.empty()) out.text += at(kTermColumn - screen::textWidth(heading), terms);
  trim(out.text, ' ');
  trim(out.colours, '.');
  return out;
}

std::vector<ScreenRow> typedRows(const std::string& input, steps::Multiple multiple) {
  MemoryConsole mc(input);
  tutor::runTutor(mc.console(), {.multiple = multiple});
  std::vector<ScreenRow> out;
  for (const screen::Row& r : mc.allRows()) out.push_back(screenRow(r));
  return out;
}

model::Term number(number::Decimal coef, model::Side side) { return {.coef = coef, .side = side}; }

model::Term xTerm(number::Decimal coef, model::Side side) {
  return {.coef = coef, .isX = true, .side = side};
}

StepScreen::StepScreen(const std::vector<model::Term>& terms) {
  for (const model::Term& t : terms) table.at(table.termCount++) = t;
  console().write("一 次 方 程 式");
  console().endLine();
}

void StepScreen::openResultLine() {
  console().endLine();
  console().write("　かっこをはずす");
  console().tabTo(kTermColumn);
}

std::vector<ScreenRow> StepScreen::rows() const {
  // Stays 0 when no row below the echo is used, and the result is then empty. Unused rows above
  // the last used one are returned too, so index i is window row i + 1.
  int last = 0;
  for (int r = 1; r < screen::kRows; ++r) {
    if (mc.console().windowRow(r).used()) last = r;
  }
  std::vector<ScreenRow> out;
  for (int r = 1; r <= last; ++r) out.push_back(screenRow(mc.console().windowRow(r)));
  return out;
}

std::vector<model::Term> StepScreen::terms() const {
  const auto used = table.terms();
  return {used.begin(), used.end()};
}

std::vector<std::pair<number::Decimal, number::Decimal>> StepScreen::fractions() const {
  std::vector<std::pair<number::Decimal, number::Decimal>> out;
  for (const model::Term& t : table.terms()) out.emplace_back(t.coef, t.den);
  return out;
}

bool StepScreen::plain() const {
  for (const model::Term& t : table.terms()) {
    // hasFactor() also holds for a typed multiplier of 0, which a comparison of factor with 0
    // would miss. den is not looked at, so 3/4 counts as plain.
    if (t.hasFactor() || !t.groupDen.isZero() || t.groupPos != 0) return false;
  }
  return true;
}

}  // namespace testing_support

namespace number {

std::ostream& operator<<(std::ostream& os, Decimal d) { return os << decimalText(d); }

}  // namespace number

namespace model {

std::ostream& operator<<(std::ostream& os, const Term& t) {
  return os << "{" << t.coef << ", " << t.den << ", " << t.factor << ", " << t.groupDen << ", "
            << t.groupPos << ", " << (t.isX ? "x" : "number") << ", "
            << (t.side == Side::kLeft ? "left" : "right") << "}";
}

}  // namespace model
