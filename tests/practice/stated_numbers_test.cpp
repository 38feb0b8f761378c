// The lines that state facts about the student's own lines: the substitution that shows a
// refused line wrong, the reduction an unreduced answer asks for, and why a verdict word
// is wrong. Every number and every line each states is read back and checked against
// this test's own exact arithmetic on the lines typed.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice_fixture.h"

namespace {

using exact::Linear;
using exact::Rational;
using testing_support::exactSides;
using testing_support::practiceRows;
using testing_support::ScreenRow;
using testing_support::verdictOf;
using Sides = std::array<Linear, 2>;

// A number as a message states it: "-12", "0.25", "19/3", each in its shortest form (a
// fraction in lowest terms over more than 1, a decimal without trailing zeros); nothing
// for another form, an exponent among them.
std::optional<Rational> stated(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const size_t slash = text.find('/');
  const std::string_view top = text.substr(0, slash);
  const size_t point = top.find('.');
  const std::string_view whole = top.substr(0, point);
  const auto digits = [](std::string_view d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos &&
           (d.size() == 1 || d[0] != '0');
  };
  if (!digits(whole)) return std::nullopt;
  if (point != std::string_view::npos) {
    const std::string_view places = top.substr(point + 1);
    if (places.empty() || places.find_first_not_of("0123456789") != std::string_view::npos ||
        places.back() == '0' || slash != std::string_view::npos) {
      return std::nullopt;
    }
  }
  Rational v = exact::decimal(std::string(top));
  if (slash != std::string_view::npos) {
    const std::string_view den = text.substr(slash + 1);
    if (!digits(den) || den == "0" || den == "1") return std::nullopt;
    v = v / exact::decimal(std::string(den));
    if (exact::toString(v) != text) return std::nullopt;  // not in lowest terms
  }
  if (negative && v.isZero()) return std::nullopt;
  return negative ? Rational() - v : v;
}

Rational at(const Linear& side, const Rational& x) { return side.a * x + side.b; }

// The one solution of a line; nothing when it has none or every x is one.
std::optional<Rational> oneSolution(const Sides& s) {
  const Rational a = s[0].a - s[1].a;
  if (a.isZero()) return std::nullopt;
  return (s[1].b - s[0].b) / a;
}

// The texts between the pieces of `pattern` when `text` is the pieces with a text of one
// or more bytes between each two of them; nothing otherwise.
std::optional<std::vector<std::string>> filled(std::string_view text,
                                               const std::vector<std::string_view>& pattern) {
  if (!text.starts_with(pattern[0]) || !text.ends_with(pattern.back())) return std::nullopt;
  std::vector<std::string> out;
  size_t at = pattern[0].size();
  for (size_t i = 1; i < pattern.size(); ++i) {
    const size_t next =
        i + 1 == pattern.size() ? text.size() - pattern[i].size() : text.find(pattern[i], at + 1);
    if (next == std::string_view::npos || next <= at) return std::nullopt;
    out.emplace_back(text.substr(at, next - at));
    at = next + pattern[i].size();
  }
  return out;
}

// A message from row `r` of `rows`: that row, and where it is wider than the screen the
// next one too, which it continues after "、" or "。" (an indent of "　" dropped).
std::string messageAt(const std::vector<ScreenRow>& rows, size_t r) {
  std::string text = rows[r].text;
  if (r + 1 < rows.size() && (text.ends_with("、") || text.ends_with("。"))) {
    const std::string& next = rows[r + 1].text;
    text += next.substr(next.starts_with("　") ? std::string_view("　").size() : 0);
  }
  return text;
}

// filled() of the first message of `rows` that fills `pattern`.
std::optional<std::vector<std::string>> find(const std::vector<ScreenRow>& rows,
                                             const std::vector<std::string_view>& pattern) {
  for (size_t r = 0; r < rows.size(); ++r) {
    if (auto parts = filled(messageAt(rows, r), pattern)) return parts;
  }
  return std::nullopt;
}

struct Pair {
  const char* before;
  const char* line;
};

TEST(StatedNumbers, TheSubstitutionIsTheLinesOwnSolutionInTheLineBefore) {
  const Pair cases[] = {
      {"x+5=12", "x=12+5"},
      {"2x+3=7", "x=3"},
      {"x/3+2=5", "x+2=15"},
      {"-3x=12", "x=4"},
      {"32x=1", "x=32"},
      {"0.003x=3", "x=100"},
      {"x+0.5=1.00001", "x=1.00001+0.5"},
      {"0.5x-1.5=2", "2-1.5=0.5x"},
      {"7-(x+2)=1", "7-x+2=1"},
      {"3x=12-5", "3x=6"},
      {"2(x-2)=x+3", "2x-2=x+3"},
      {"(x+1)/2=(x-3)/3", "3x+1=2x-3"},
      {"x+1=x+2", "x=3"},  // the line before holds for no x
      // Too wide for one row: on two, broken after 代入すると、.
      {"123457x+98765.4=1234567", "123457x=1234567+98765.4"},
      // No line: the student's line has no single solution, or the line before holds.
      {"6x=4x+2", "6x=6x"},
      {"x+5=12", "0=2"},
      {"x+1=x+1", "x=7"},
      {"2x=4", "2x+1=2x"},
  };
  const std::vector<std::string_view> proof = {"　ｘ = ", " を前の式に代入すると、左辺は ",
                                               "、右辺は ", " となり、成り立ちません"};
  for (const Pair& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.line);
    const std::optional<Sides> before = exactSides(c.before);
    const std::optional<Sides> line = exactSides(c.line);
    ASSERT_TRUE(before && line);
    const auto v = verdictOf(c.before, c.line);
    ASSERT_TRUE(v.text.starts_with("✕")) << v.text;
    const std::optional<Rational> a = oneSolution(*line);
    const bool holds = a && at((*before)[0], *a) == at((*before)[1], *a);
    const std::optional<std::vector<std::string>> m = find(v.after, proof);
    if (!a || holds) {
      EXPECT_FALSE(m) << (*m)[0];
      continue;
    }
    ASSERT_TRUE(m) << "no substitution";
    EXPECT_EQ(stated((*m)[0]), a) << (*m)[0];
    EXPECT_EQ(stated((*m)[1]), at((*before)[0], *a)) << (*m)[1];
    EXPECT_EQ(stated((*m)[2]), at((*before)[1], *a)) << (*m)[2];
  }
}

TEST(StatedNumbers, TheReductionIsOfTheFractionTyped) {
  const Pair cases[] = {
      {"3x=12", "x=12/3"},     {"6x=10", "x=10/6"},
      {"4x=16", "x=4/1"},      {"8x=6", "x=6/8"},
      {"3x=-12", "x=-12/3"},   {"3x=-12", "x=-(12/3)"},
      {"2x=0", "x=0/5"},       {"9x=-6", "-6/9=x"},
      {"7x=-2", "x=(-14/49)"}, {"1234567x=7654321", "x=15308642/2469134"},
  };
  const std::vector<std::string_view> reduction = {"", "/", " は約分すると ",
                                                   " です。答えは ｘ = ", " と書きましょう"};
  for (const Pair& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.line);
    const auto v = verdictOf(c.before, c.line);
    EXPECT_EQ(v.text, "〇 割る");
    const std::optional<std::vector<std::string>> m = find(v.after, reduction);
    ASSERT_TRUE(m) << "no reduction";
    // The fraction as typed, its sign with it: the whole numbers typed about its "/".
    const std::string typed = (*m)[0] + "/" + (*m)[1];
    const std::string unsigned_ = typed.substr(typed[0] == '-');
    EXPECT_NE(std::string(c.line).find(typed[0] == '-' ? typed : unsigned_), std::string::npos)
        << typed;
    const Rational fraction =
        exact::decimal((*m)[0].substr(typed[0] == '-')) / exact::decimal((*m)[1]);
    EXPECT_EQ(stated((*m)[2]), typed[0] == '-' ? Rational() - fraction : fraction) << (*m)[2];
    const std::optional<Sides> line = exactSides(c.line);
    ASSERT_TRUE(line);
    EXPECT_EQ(stated((*m)[3]), oneSolution(*line)) << (*m)[3];
  }
}

// A verdict word typed after `working` (lines typed after `equation`, "\n" between them),
// and the line the message must name, in the input syntax ("" when it names none).
struct Word {
  const char* equation;
  const char* working;
  const char* word;
  const char* named;
};

TEST(StatedNumbers, AWrongVerdictWordNamesTheLineAndWhy) {
  const Word cases[] = {
      {"x+1=x+2", "", "不定", "x+1=x+2"},
      {"x+1=x+2", "x-x=2-1", "不定", "x-x=2-1"},
      {"x+1=x+2", "x-x=2-1\n0=1", "不定", "0=1"},
      {"2(x+1)=2x+5", "2x+2=2x+5\n0=3", "不定", "0=3"},
      {"x/2+1=x/2+3", "", "不定", "x/2+1=x/2+3"},
      {"0.5x+1=x/2", "", "不定", "0.5x+1=x/2"},
      {"2x+1=2x+1", "", "不能", "2x+1=2x+1"},
      {"2(x+1)=2x+2", "2x+2=2x+2", "不能", "2x+2=2x+2"},
      {"3x-x=2x", "2x=2x\n0=0", "不能", "0=0"},
      // Too wide for one row: on two, broken after は、.
      {"2x+3x+4x+5x+6x+7.5=20x+2.25", "2x+3x+4x+5x+6x-20x=2.25-7.5", "不定",
       "2x+3x+4x+5x+6x-20x=2.25-7.5"},
      // A row the hints drew.
      {"2x-3=2(x+1)", "?\n?\n?", "不定", "2x-3=2x+2"},
  };
  const std::vector<std::string_view> none = {"✕ ",
                                              " は、ｘ がどんな値でも成り立たないので「不能」です"};
  const std::vector<std::string_view> every = {"✕ ",
                                               " は、ｘ がどんな値でも成り立つので「不定」です"};
  for (const Word& c : cases) {
    const std::string working = *c.working ? std::string(c.working) + "\n" : "";
    SCOPED_TRACE(std::string(c.equation) + " -> " + working + c.word);
    const std::vector<ScreenRow> rows =
        practiceRows(std::string(c.equation) + "\n" + working + c.word + "\n");
    const std::string prompt = std::string("次の式を入力しなさい? ") + c.word;
    size_t r = rows.size();
    while (r > 0 && rows[r - 1].text != prompt) --r;
    ASSERT_LT(r, rows.size());
    const std::string message = messageAt(rows, r);
    const std::optional<std::vector<std::string>> saysNone = filled(message, none);
    const std::optional<std::vector<std::string>> saysEvery = filled(message, every);
    ASSERT_TRUE(saysNone || saysEvery) << message;
    // The line as drawn, read back: the same sides, exactly, as the line named.
    const std::string said = (saysNone ? *saysNone : *saysEvery)[0];
    std::string line = said;
    for (size_t at; (at = line.find("ｘ")) != std::string::npos;) line.replace(at, 3, "x");
    std::erase(line, ' ');
    const std::optional<Sides> drawn = exactSides(line);
    const std::optional<Sides> named = exactSides(c.named);
    ASSERT_TRUE(drawn && named) << line;
    EXPECT_EQ((*drawn)[0], (*named)[0]) << said;
    EXPECT_EQ((*drawn)[1], (*named)[1]) << said;
    // Why: the word it is, by the line's own arithmetic.
    const Linear difference = {(*named)[0].a - (*named)[1].a, (*named)[0].b - (*named)[1].b};
    ASSERT_TRUE(difference.a.isZero());
    EXPECT_EQ(saysEvery.has_value(), difference.b.isZero());
    EXPECT_EQ(std::string(c.word), saysEvery ? "不能" : "不定");
  }
  const std::vector<ScreenRow> rows = practiceRows("x+2=x+4\nx-x=4-2\n0=2\n不定\n");
  EXPECT_EQ(rows[rows.size() - 2].text,
            "✕ 0 = 2 は、ｘ がどんな値でも成り立たないので「不能」です");
}

TEST(StatedNumbers, AVerdictWordWhereThereIsOneSolution) {
  for (const char* word : {"不能", "不定"}) {
    const std::vector<ScreenRow> rows = practiceRows(std::string("2x+1=5\n") + word + "\nx=2\n");
    const std::string prompt = std::string("次の式を入力しなさい? ") + word;
    size_t r = 0;
    while (r < rows.size() && rows[r].text != prompt) ++r;
    ASSERT_LT(r + 2, rows.size());
    EXPECT_EQ(rows[r + 1].text, "✕ この方程式は解が 1 つです。ｘ = … の形まで解きましょう");
    // The same equation goes on.
    EXPECT_EQ(rows[r + 2].text, "次の式を入力しなさい? x=2");
  }
}

}  // namespace
