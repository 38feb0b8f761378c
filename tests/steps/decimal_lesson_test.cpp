// Decimal equations of the kind a textbook sets: every row of the lesson, read back from
// the screen as exact decimals, says exactly what it stands for, and the answer is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "steps/exact.h"
#include "support/session.h"

namespace {

using exact::Linear;
using exact::Rational;

constexpr size_t kTermColumn = 30;

Rational signedDecimal(const std::string& text) {
  if (!text.empty() && text[0] == '-') return Rational(0, 1) - exact::decimal(text.substr(1));
  return exact::decimal(text);
}

bool isNumberChar(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || ch == '.'; }

// The exact sides of a typed equation: signed terms of decimals (signs in a row combine), x,
// "/" denominators (in a row they multiply, and may be signed) and groups with a multiplier
// and divisors.
class TypedEquation {
 public:
  explicit TypedEquation(const std::string& text) : t_(text) {
    while (t_[i_] != '=') left += term();
    ++i_;
    while (i_ < t_.size()) right += term();
  }

  // The exact x.
  Rational answer() const { return (right.b - left.b) / (left.a - right.a); }

  Linear left;
  Linear right;

 private:
  std::optional<Rational> number() {
    const size_t start = i_;
    while (i_ < t_.size() && isNumberChar(t_[i_])) ++i_;
    if (i_ == start) return std::nullopt;
    return exact::decimal(t_.substr(start, i_ - start));
  }

  Rational divisor() {
    Rational product(1, 1);
    while (i_ < t_.size() && t_[i_] == '/') {
      ++i_;
      const bool negative = t_[i_] == '-';
      if (negative) ++i_;
      const Rational d = *number();
      product = product * (negative ? Rational(0, 1) - d : d);
    }
    return product;
  }

  Linear term() {
    Rational sign(1, 1);
    for (; t_[i_] == '+' || t_[i_] == '-'; ++i_) {
      if (t_[i_] == '-') sign = Rational(0, 1) - sign;
    }
    const Rational k = number().value_or(Rational(1, 1));
    if (t_[i_] == '(') {
      ++i_;
      Linear inner;
      while (t_[i_] != ')') inner += term();
      ++i_;
      return inner.scaled(sign * k / divisor());
    }
    const bool isX = i_ < t_.size() && t_[i_] == 'x';
    if (isX) ++i_;
    const Rational v = sign * k / divisor();
    return isX ? Linear{v, {}} : Linear{{}, v};
  }

  std::string t_;
  size_t i_ = 0;
};

// One printed equation row read back exactly: plain numbers, stacked fractions (a bar with
// digits above it), "*" products, parentheses, "/" divisors and "ｘ".
class ScreenRow {
 public:
  ScreenRow(const std::string& above, const std::string& main, const std::string& below)
      : above_(exact::columnsOf(above)),
        main_(exact::columnsOf(main)),
        below_(exact::columnsOf(below)) {}

  // The two sides from `column` on; nothing when the row holds something unexpected
  // (such as an exponent form or "約").
  std::optional<std::pair<Linear, Linear>> sides(size_t column) {
    Linear sums[2];
    int side = 0;
    int depth = 0;
    bool inTerm = false;
    Rational sign(1, 1);
    Rational value(1, 1);
    bool isX = false;
    auto finish = [&] {
      if (inTerm) sums[side] += isX ? Linear{sign * value, {}} : Linear{{}, sign * value};
      inTerm = isX = false;
      sign = value = Rational(1, 1);
    };
    for (size_t k = column; k < main_.size();) {
      const std::string& s = main_[k];
      if (s == " " || s.empty() || s == "*") {
        ++k;
      } else if (s == "=") {
        finish();
        side = 1;
        ++k;
      } else if (s == "-" && isNumberChar(cell(above_, k))) {
        const size_t end = barEnd(k);
        value = value * exact::decimal(text(above_, k, end)) / exact::decimal(text(below_, k, end));
        inTerm = true;
        k = end;
      } else if (s == "+" || s == "-") {
        if (depth == 0) finish();
        if (s == "-") sign = Rational(0, 1) - sign;
        ++k;
      } else if (s == "(" || s == ")") {
        depth += s == "(" ? 1 : -1;
        ++k;
      } else if (s == "/" || isNumberChar(s[0])) {
        const bool divides = s == "/";
        if (divides) ++k;
        const size_t start = k;
        while (k < main_.size() && isNumberChar(cell(main_, k))) ++k;
        if (k == start) return std::nullopt;
        const Rational n = exact::decimal(text(main_, start, k));
        value = divides ? value / n : value * n;
        inTerm = true;
      } else if (s == "ｘ") {
        isX = inTerm = true;
        ++k;
      } else {
        return std::nullopt;
      }
    }
    finish();
    return std::make_pair(sums[0], sums[1]);
  }

 private:
  static char cell(const std::vector<std::string>& row, size_t k) {
    return k < row.size() && row[k].size() == 1 ? row[k][0] : ' ';
  }
  static std::string text(const std::vector<std::string>& row, size_t from, size_t to) {
    std::string out;
    for (size_t k = from; k < to; ++k) {
      if (cell(row, k) != ' ') out += cell(row, k);
    }
    return out;
  }
  // A bar spans the columns of its numerator and its denominator.
  size_t barEnd(size_t k) const {
    while (k < main_.size() && main_[k] == "-" &&
           (isNumberChar(cell(above_, k)) || isNumberChar(cell(below_, k)))) {
      ++k;
    }
    return k;
  }

  std::vector<std::string> above_;
  std::vector<std::string> main_;
  std::vector<std::string> below_;
};

std::string describe(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The text between `before` and `after` in `line`.
std::string between(const std::string& line, const std::string& before, const std::string& after) {
  const size_t from = line.find(before) + before.size();
  return trimmed(line.substr(from, line.find(after, from) - from));
}

bool startsWith(const std::string& line, const std::string& prefix) {
  return line.rfind(prefix, 0) == 0;
}

// Solves `equation` on the screen and checks each row of terms against the exact sides: the
// rows of the parentheses as typed, the multiplied rows times the multiplier shown, the
// transposed and totalled rows as x terms against numbers, and the answer.
void expectExactLesson(const std::string& equation) {
  const TypedEquation typed(equation);
  const Rational x = typed.answer();
  const auto lines = testing_support::runSession(equation + "\n");
  const std::string label = equation + " (x = " + exact::toString(x) + ")\n" + describe(lines);
  size_t echo = 0;
  while (echo < lines.size() && !startsWith(lines[echo], "一 次 方 程 式")) ++echo;
  ASSERT_LT(echo, lines.size()) << label;
  Rational multiplier(1, 1);
  std::optional<std::pair<Linear, Linear>> last;
  int rowsChecked = 0;
  for (size_t i = echo + 1; i + 1 < lines.size() && lines[i] != std::string(79, '-'); ++i) {
    const std::string& line = lines[i];
    EXPECT_EQ(line.find("約"), std::string::npos) << label;
    EXPECT_FALSE(startsWith(line, "error")) << label;
    std::pair<Linear, Linear> expected;
    const Linear sorted[2] = {{(typed.left.a - typed.right.a) * multiplier, {}},
                              {{}, (typed.right.b - typed.left.b) * multiplier}};
    std::string heading;
    if (startsWith(line, "分配法則で") || startsWith(line, "　かっこをはずす")) {
      heading = startsWith(line, "分配法則で") ? "分配法則で" : "　かっこをはずす";
      expected = {typed.left, typed.right};
    } else if (startsWith(line, "両辺をｘの係数")) {
      heading = line.substr(0, line.find("で割る") + std::string("で割る").size());
      EXPECT_EQ(signedDecimal(between(line, "係数", "で割る")), sorted[0].a) << label;
      expected = {{Rational(1, 1), {}}, {{}, x}};
    } else if (startsWith(line, "両辺を")) {
      heading = line.substr(0, line.find("倍して") + std::string("倍して").size());
      multiplier = signedDecimal(between(line, "両辺を", "倍して"));
      expected = {typed.left.scaled(multiplier), typed.right.scaled(multiplier)};
    } else if (startsWith(line, "  分母をはらう")) {
      heading = "  分母をはらう";
      expected = {typed.left.scaled(multiplier), typed.right.scaled(multiplier)};
    } else if (startsWith(line, "数字の項を右辺に移項する") ||
               startsWith(line, "左辺、右辺をそれぞれ計算する")) {
      heading =
          startsWith(line, "数字") ? "数字の項を右辺に移項する" : "左辺、右辺をそれぞれ計算する";
      expected = {sorted[0], sorted[1]};
    } else {
      continue;
    }
    const size_t column = std::max(kTermColumn, exact::columnsOf(heading).size());
    last = ScreenRow(lines[i - 1], line, lines[i + 1]).sides(column);
    ASSERT_TRUE(last.has_value()) << "row " << i << ": " << label;
    EXPECT_EQ(last->first, expected.first)
        << "row " << i << ": " << exact::toString(last->first) << "\n"
        << label;
    EXPECT_EQ(last->second, expected.second)
        << "row " << i << ": " << exact::toString(last->second) << "\n"
        << label;
    ++rowsChecked;
  }
  ASSERT_GT(rowsChecked, 0) << label;
  // The last row, whichever step wrote it, reads x = the answer.
  const std::pair<Linear, Linear> solved = {{Rational(1, 1), {}}, {{}, x}};
  EXPECT_EQ(last, solved) << label;
}

TEST(DecimalLesson, EveryRowIsExactAndSoIsTheAnswer) {
  const char* const kEquations[] = {
      // Decimal coefficients on both sides.
      "1.3x+0.2=0.8x-0.3",
      "0.5x-1.2=0.3x+0.4",
      "0.25x+1.5=0.75x-0.5",
      "1.2x-0.6=0.9x+0.3",
      "0.04x+0.13=0.07x-0.02",
      "2.5x-3=1.5x+0.2",
      "3.4-0.2x=1.8+0.6x",
      "0.15x-0.3=0.05x+0.2",
      "1.08x=0.27",
      "0.12x-0.36=0",
      "0.7x+2.1=1.4",
      "10x=6.85",
      "0.3x=0.1",
      "1.5x=1",
      "100000x+0.25x-0.25x=200000",
      // A decimal multiplier before a group.
      "0.3(x+2)=0.1x",
      "0.2(3x-1)=1.3",
      "1.5(x-2)=0.5x+1",
      "0.4(2x+5)=0.3(x-5)+0.5",
      "-0.5(x-4)=0.25x+0.5",
      "1.2(x+0.5)=0.6",
      "0.06(x-0.5)=0.03x",
      // Decimal denominators.
      "x/1.2=1",
      "x/2.5=2",
      "0.9x/3.6=1",
      "(x+1)/1.2=2",
      "x/0.4+x/0.3=7",
      "x/1.5-0.2=0.6",
      "0.2x/0.6+1=2",
      "x/0.5=3",
      "(2x-0.3)/0.5=x",
      // Divisors in a row, signed divisors and signs in a row.
      "x/0.1/0.3=1",
      "2(x+1)/0.3/0.7=1",
      "x/1.1/1.1=1",
      "0.6x/0.4/-1.5=0.2",
      "x/-1.2=--1",
      "-+0.3(x+2)=0.1x/2/0.5",
  };
  for (const char* e : kEquations) expectExactLesson(e);
}

// The rows the lesson shows for the cases where binary values went wrong.
TEST(DecimalLesson, RowsAsAStudentWritesThem) {
  const struct {
    const char* equation;
    const char* heading;
    std::vector<std::string> rows;  // from column 30: the row above, the heading's, below
  } kCases[] = {
      {"1.3x+0.2=0.8x-0.3", "左辺、右辺をそれぞれ計算する", {"", "0.5ｘ = -0.5", ""}},
      {"x/1.2=1", "  分母をはらう", {"", "ｘ = 1.2", ""}},
      {"x/2.5=2", "  分母をはらう", {"", "ｘ = 5", ""}},
      {"0.9x/3.6=1", "  分母をはらう", {"", "0.9ｘ = 3.6", ""}},
      {"(x+1)/1.2=2", "　かっこをはずす", {"5   5", "-ｘ+- = 2", "6   6"}},
      {"100000x+0.25x-0.25x=200000", "左辺、右辺をそれぞれ計算する", {"", "100000ｘ = 200000", ""}},
      {"10x=6.85", "両辺をｘの係数 10 で割る", {"", "ｘ = 0.685", std::string(49, '-')}},
  };
  for (const auto& c : kCases) {
    const auto lines = testing_support::runSession(std::string(c.equation) + "\n");
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return startsWith(l, c.heading); });
    ASSERT_NE(at, lines.end()) << c.equation << "\n" << describe(lines);
    std::vector<std::string> rows;
    for (auto it = at - 1; it <= at + 1; ++it) {
      const auto cols = exact::columnsOf(*it);
      std::string text;
      for (size_t k = kTermColumn; k < cols.size(); ++k) text += cols[k];
      rows.push_back(text);
    }
    EXPECT_EQ(rows, c.rows) << c.equation << "\n" << describe(lines);
  }
}

}  // namespace
