// The answer on the screen equals an exact oracle's for thousands of generated equations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "equation_generator.h"
#include "steps/exact.h"
#include "support/session.h"

namespace {

using exact::columnsOf;
using exact::Int;
using exact::Rational;

// The generator's exact sides in this test's own rationals.
Rational exactOf(const number::Rational& r) { return {r.num(), r.den()}; }

std::string slice(const std::string& row, size_t from, size_t to) {
  const auto cols = columnsOf(row);
  std::string out;
  for (size_t c = from; c < to && c < cols.size(); ++c) out += cols[c];
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// What the screen gives as the answer.
struct ScreenAnswer {
  enum Kind { kNumber, kFraction, kApproximation, kImpossible, kIndeterminate, kNone } kind = kNone;
  double value = 0;
  long long num = 0;
  long long den = 1;
  std::string why;
};

// A number as a row shows it; the echo of a typed x=-+2 may lead with two signs.
std::optional<double> parseNumber(std::string text) {
  bool negative = false;
  size_t signs = 0;
  for (; signs < text.size() && (text[signs] == '+' || text[signs] == '-'); ++signs) {
    negative = negative != (text[signs] == '-');
  }
  text = (negative ? "-" : "") + text.substr(signs);
  if (text.empty() || text == "-") return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return v;
}

ScreenAnswer readAnswer(const std::vector<std::string>& lines) {
  ScreenAnswer a;
  size_t echo = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("一 次 方 程 式", 0) == 0) echo = i;
  }
  size_t close = echo + 1;
  while (close < lines.size() && lines[close] != std::string(79, '-')) ++close;
  if (echo == 0 || close >= lines.size()) return a.why = "no solution block", a;
  const std::string heading = "両辺をｘの係数";
  const std::string zero = "ｘの係数が 0 なので";
  for (size_t i = echo + 1; i < close; ++i) {
    const bool verdict = lines[i].rfind(zero, 0) == 0;
    if (lines[i].rfind(heading, 0) != 0 && !verdict) continue;
    // The heading may reach past column 30; the answer follows it after a blank.
    const std::string divide = verdict ? zero : "で割る";
    std::string rest = lines[i].substr(lines[i].find(divide) + divide.size());
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    if (rest == "不能") return a.kind = ScreenAnswer::kImpossible, a;
    if (rest == "不定") return a.kind = ScreenAnswer::kIndeterminate, a;
    const std::string label = "ｘ = ";
    if (rest.rfind(label, 0) != 0) return a.why = "no answer label: " + rest, a;
    std::string value = rest.substr(label.size());
    const std::string about = "約 ";
    if (value.rfind(about, 0) == 0) {
      auto v = parseNumber(value.substr(about.size()));
      if (!v) return a.why = "bad approximation: " + value, a;
      a.kind = ScreenAnswer::kApproximation;
      a.value = *v;
      return a;
    }
    if (value.find_first_not_of("- ") == std::string::npos) {
      const auto cols = columnsOf(lines[i]);
      size_t bar = cols.size() - columnsOf(value).size();
      bool negative = false;
      if (cols.size() > bar + 1 && cols[bar] == "-" && cols[bar + 1] == " ") {
        negative = true;
        bar += 2;
      }
      size_t end = bar;
      while (end < cols.size() && cols[end] == "-") ++end;
      auto num = parseNumber(slice(lines[i - 1], bar, end));
      auto den = parseNumber(slice(lines[i + 1], bar, end));
      if (!num || !den) return a.why = "bad fraction", a;
      a.kind = ScreenAnswer::kFraction;
      a.num = static_cast<long long>(*num) * (negative ? -1 : 1);
      a.den = static_cast<long long>(*den);
      a.value = static_cast<double>(a.num) / static_cast<double>(a.den);
      return a;
    }
    auto v = parseNumber(value);
    if (!v) return a.why = "bad number: " + value, a;
    a.kind = ScreenAnswer::kNumber;
    a.value = *v;
    return a;
  }
  // The coefficient of x was 1: the last equation row shown is the answer.
  for (size_t i = close; i-- > echo;) {
    const std::string row = slice(lines[i], 30, 200);
    const size_t eq = row.find(" = ");
    if (eq == std::string::npos) continue;
    auto v = parseNumber(row.substr(eq + 3));
    if (!v) return a.why = "bad last row: " + row, a;
    a.kind = ScreenAnswer::kNumber;
    a.value = *v;
    return a;
  }
  return a.why = "no answer row", a;
}

// Whether the exact answer is a decimal of at most four places: its denominator divides 10^4.
bool hasAtMostFourPlaces(const Rational& x) { return Int{10000} % x.q == 0; }

// Whether the exact answer is a decimal of at most twelve significant digits: a
// denominator of twos and fives, and the digits over the power of ten it divides.
bool isTwelveDigitDecimal(const Rational& x) {
  Int rest = x.q;
  Int scale = 1;
  while (scale % x.q != 0) {
    if (rest % 2 != 0 && rest % 5 != 0) return false;
    if (rest % 2 == 0) rest /= 2;
    if (rest % 5 == 0) rest /= 5;
    scale *= 10;
  }
  Int digits = x.p < 0 ? -x.p : x.p;
  digits *= scale / x.q;
  while (digits != 0 && digits % 10 == 0) digits /= 10;
  int count = 0;
  for (; digits != 0; digits /= 10) ++count;
  return count <= 12;
}

// Whether the screen shows exactly `x`: as a number whose text is its decimal, or as a
// fraction equal to it.
bool showsExactly(const ScreenAnswer& s, const Rational& x) {
  if (s.kind == ScreenAnswer::kFraction) return s.num == x.p && s.den == x.q;
  // The shown text and x, read as doubles, are the same only when the text is x's decimal.
  return s.kind == ScreenAnswer::kNumber && s.value == x.value();
}

std::string describe(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Equations where carrying out the rules to the letter gave a wrong answer, none, or
// stopped the program.
TEST(RightAnswer, WhereTheLiteralRulesWentWrong) {
  const struct {
    const char* input;
    ScreenAnswer::Kind kind;
    double value;
  } kCases[] = {
      {"0.5x/3=1", ScreenAnswer::kNumber, 6},   // 1.5 over 3 survives the denominator step
      {"x/2.4=1", ScreenAnswer::kNumber, 2.4},  // 2.4 over 2.4 once stayed 1.2 over 1.2
      {"x/1.2=1", ScreenAnswer::kNumber, 1.2},  // 1.2 rounds to 1, and never cleared
      {"x/0.4=1", ScreenAnswer::kNumber, 0.4},  // 0.4 rounds to 0
      {"x/0.4+x/0.3=7", ScreenAnswer::kNumber, 1.2},
      {"0(x+1)=2", ScreenAnswer::kImpossible, 0},
      {"0(x+1)=0", ScreenAnswer::kIndeterminate, 0},
      {"3+0(x-5)=x", ScreenAnswer::kNumber, 3},
      {"-0(2x)+x=4", ScreenAnswer::kNumber, 4},
      // Fractions of huge values; the reduction must not take minutes.
      {"1000000000x/1000000000=1", ScreenAnswer::kNumber, 1},
      {"x/99999990000=1", ScreenAnswer::kNumber, 99999990000.0},
  };
  for (const auto& c : kCases) {
    const auto lines = testing_support::runSession(std::string(c.input) + "\n");
    const ScreenAnswer s = readAnswer(lines);
    EXPECT_EQ(s.kind, c.kind) << c.input << ": " << s.why << "\n" << describe(lines);
    EXPECT_NEAR(s.value, c.value, 1e-6 * std::max(1.0, c.value)) << c.input << "\n"
                                                                 << describe(lines);
  }
}

TEST(RightAnswer, AnOverflowEndsTheEquationWithAnErrorLineAndTheTutorGoesOn) {
  const auto lines = testing_support::runSession(
      "10000000000(10000000000x)=1\n"
      "5" +
      std::string(19, '0') + "x+5" + std::string(19, '0') +
      "x=1\n"
      "2x=4\n");
  std::vector<size_t> errors;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "error 桁数が多すぎます") errors.push_back(i);
  }
  ASSERT_EQ(errors.size(), 2u) << describe(lines);
  for (const size_t e : errors) {
    EXPECT_EQ(lines[e + 1], std::string(79, '-'));
    EXPECT_EQ(lines[e + 2], "");
  }
  EXPECT_EQ(readAnswer(lines).value, 2) << describe(lines);
}

TEST(AnswerProperty, GeneratedEquationsMatchTheExactOracle) {
  equations::Generator gen(20261222, equations::awkward(1));
  int checked = 0;
  int shortDecimals = 0;  // decimal equations whose exact answer has at most four places
  int shownExactly = 0;
  int tooManyDigits = 0;
  int twelveDigitDecimals = 0;
  for (int i = 0; i < 10000; ++i) {
    const equations::Generated g = gen.next();
    const Rational a = exactOf(g.left.x - g.right.x);
    const Rational b = exactOf(g.right.number - g.left.number);
    if (!g.whole && a.isZero()) continue;  // single precision cannot show an exact 0
    if (!g.whole && std::fabs(a.value()) < 1e-3) continue;
    const auto lines = testing_support::runSession(g.text + "\n");
    const ScreenAnswer s = readAnswer(lines);
    // A number with more digits than the tutor shows ends the equation with the error line.
    if (s.kind == ScreenAnswer::kNone &&
        std::find(lines.begin(), lines.end(), "error 桁数が多すぎます") != lines.end()) {
      ++tooManyDigits;
      continue;
    }
    ASSERT_NE(s.kind, ScreenAnswer::kNone) << g.text << ": " << s.why << "\n" << describe(lines);
    ++checked;
    if (a.isZero()) {
      EXPECT_EQ(s.kind, b.isZero() ? ScreenAnswer::kIndeterminate : ScreenAnswer::kImpossible)
          << g.text << "\n"
          << describe(lines);
      continue;
    }
    const Rational x = b / a;
    if (g.whole && s.kind != ScreenAnswer::kApproximation) {
      if (x.q == 1) {
        EXPECT_EQ(s.kind, ScreenAnswer::kNumber) << g.text << "\n" << describe(lines);
        EXPECT_EQ(s.value, static_cast<double>(x.p)) << g.text << "\n" << describe(lines);
      } else {
        EXPECT_EQ(s.kind, ScreenAnswer::kFraction) << g.text << "\n" << describe(lines);
        EXPECT_EQ(s.num, static_cast<long long>(x.p)) << g.text << "\n" << describe(lines);
        EXPECT_EQ(s.den, static_cast<long long>(x.q)) << g.text << "\n" << describe(lines);
      }
    } else {
      ASSERT_NE(s.kind, ScreenAnswer::kImpossible) << g.text << "\n" << describe(lines);
      ASSERT_NE(s.kind, ScreenAnswer::kIndeterminate) << g.text << "\n" << describe(lines);
      // A decimal of at most twelve digits is never approximated, whatever its places.
      if (isTwelveDigitDecimal(x)) {
        ++twelveDigitDecimals;
        EXPECT_TRUE(showsExactly(s, x)) << g.text << "\n" << describe(lines);
      }
      if (!g.whole && hasAtMostFourPlaces(x)) {
        ++shortDecimals;
        if (showsExactly(s, x)) ++shownExactly;
      }
      const double tolerance = 1e-4 * std::max(1.0, std::fabs(x.value()));
      EXPECT_NEAR(s.value, x.value(), tolerance) << g.text << "\n" << describe(lines);
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(checked, 9000);
  RecordProperty("tooManyDigits", tooManyDigits);
  EXPECT_LE(tooManyDigits * 100, checked * 3) << tooManyDigits << " of " << checked;
  // Every decimal answer of at most four places is shown exactly.
  RecordProperty("shortDecimals", shortDecimals);
  RecordProperty("shownExactly", shownExactly);
  EXPECT_GT(shortDecimals, 300);
  EXPECT_EQ(shownExactly, shortDecimals);
  RecordProperty("twelveDigitDecimals", twelveDigitDecimals);
  EXPECT_GT(twelveDigitDecimals, 300);
}

}  // namespace
