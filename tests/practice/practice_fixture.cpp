// Practice sessions for the tests.
#include "practice_fixture.h"

#include "practice/session.h"
#include "render/render.h"
#include "support/session.h"
#include "tutor/parser.h"

namespace testing_support {

std::vector<ScreenRow> practiceRows(const std::string& input) {
  MemoryConsole mc(input);
  practice::runPractice(mc.console(), practice::PracticeOptions{});
  std::vector<ScreenRow> out;
  for (const screen::Row& r : mc.allRows()) out.push_back(screenRow(r));
  return out;
}

// Feeds just the two lines, so the session ends at the end of input. If the prompt row never
// appears, the second loop doesn't run and the verdict comes back empty.
Verdict verdictOf(const std::string& equation, const std::string& line) {
  const std::vector<ScreenRow> rows = practiceRows(equation + "\n" + line + "\n");
  const std::string prompt = "次の式を入力しなさい? " + line;
  Verdict v;
  size_t r = 0;
  while (r < rows.size() && rows[r].text != prompt) ++r;
  for (++r; r < rows.size(); ++r) {
    const std::string& text = rows[r].text;
    if (text.starts_with("次の式")) break;
    if (!v.text.empty()) {
      v.after.push_back(rows[r]);
      continue;
    }
    if (text.starts_with("〇")) {
      // Two spaces in a row end the heading, so "〇 移項" keeps its single space and loses the padded
      // equation after it.
      std::string heading = text.substr(0, text.find("  "));
      v.text = heading;
      v.row = rows[r];
    } else if (text.starts_with("✕")) {
      v.text = text;
      // The judged line is drawn above the message, sometimes with a blank row between. The prompt
      // row isn't blank, so stepping back two never passes it.
      v.row = rows[r - 1].text.empty() ? rows[r - 2] : rows[r - 1];
    }
  }
  return v;
}

// Goes through the rendered text, so the result is the value as displayed, not the Decimal's
// stored one. The sign comes off first because the check admits only digits and points.
std::optional<exact::Rational> shown(number::Decimal value) {
  std::string text = render::numberText(value);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  const exact::Rational r = exact::decimal(text);
  return negative ? exact::Rational() - r : r;
}

std::optional<std::array<exact::Linear, 2>> exactSides(const model::TermTable& t) {
  std::array<exact::Linear, 2> sides;
  for (const model::Term& term : t.terms()) {
    std::optional<exact::Rational> v = shown(term.coef);
    // A zero factor means none. Coef 5, factor 2 and den 3 give 5*2/3 = 10/3.
    if (term.factor != 0) {
      const std::optional<exact::Rational> k = shown(term.factor);
      if (!v || !k) return std::nullopt;
      v = *v * *k;
    }
    for (const number::Decimal& by : {term.den, term.groupDen}) {
      // Zero marks an absent denominator; skipping it also avoids dividing by zero.
      if (by == 0) continue;
      const std::optional<exact::Rational> k = shown(by);
      if (!v || !k) return std::nullopt;
      v = *v / *k;
    }
    if (!v) return std::nullopt;
    // The comparison indexes the array: false is 0 for the left side, true is 1 for the right.
    sides[term.side == model::Side::kRight] +=
        term.isX ? exact::Linear{*v, {}} : exact::Linear{{}, *v};
  }
  return sides;
}

std::optional<std::array<exact::Linear, 2>> exactSides(const std::string& line) {
  MemoryConsole mc;
  const std::optional<model::TermTable> t =
      tutor::parseEquation(mc.console(), line, tutor::LineKind::kWorking);
  if (!t) return std::nullopt;
  return exactSides(*t);
}

}  // namespace testing_support
