// Practice mode's hints and summary: what each hint says on a table of lines, and every
// number they state read back against this test's own exact arithmetic on the line: the
// multiplier that clears it, the rows the clearing draws, the answer, the common factor,
// and the counts of the summary.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice_fixture.h"

namespace {

using exact::Int;
using exact::Linear;
using exact::Rational;
using testing_support::exactSides;
using testing_support::practiceRows;
using testing_support::ScreenRow;
using Sides = std::array<Linear, 2>;

constexpr std::string_view kHintPrompt = "次の式を入力しなさい? ?";

// The rows of a session, as texts.
std::vector<std::string> texts(const std::string& input) {
  std::vector<std::string> out;
  for (const ScreenRow& r : practiceRows(input)) out.push_back(r.text);
  return out;
}

// The row after each "?" prompt: the first and the second hint.
std::vector<std::string> hintsOf(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    if (rows[r] == kHintPrompt) out.push_back(rows[r + 1]);
  }
  return out;
}

// The numbers of `text` that stand after "/": its denominators, as written.
std::vector<Rational> denominators(const std::string& text) {
  std::vector<Rational> out;
  for (size_t at = text.find('/'); at != std::string::npos; at = text.find('/', at + 1)) {
    const size_t end = text.find_first_not_of("0123456789.", at + 1);
    out.push_back(exact::decimal(text.substr(at + 1, end - at - 1)));
  }
  return out;
}

// The most places after a point among the numbers of `text`.
int mostPlaces(const std::string& text) {
  int most = 0;
  for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) {
    const size_t end = text.find_first_not_of("0123456789", at + 1);
    most =
        std::max(most, static_cast<int>((end == std::string::npos ? text.size() : end) - at - 1));
  }
  return most;
}

// The least positive M that divides each of `dens` into a whole number, found by trying
// every multiple of 1/10^places in turn; 10^places of the line's decimals when it has no
// denominator.
Rational clearingMultiplier(const std::string& line) {
  const std::vector<Rational> dens = denominators(line);
  Int scale = 1;
  for (int i = 0; i < mostPlaces(line); ++i) scale *= 10;
  if (dens.empty()) return {scale, 1};
  for (Int j = 1;; ++j) {
    const Rational m(j, scale);
    bool whole = true;
    for (const Rational& d : dens) whole = whole && (m / d).q == 1;
    if (whole) return m;
  }
}

// A number as a hint states it ("12", "2.5", "5/3", "-6").
Rational stated(const std::string& text) {
  const bool negative = text.starts_with('-');
  const std::string body = text.substr(negative);
  const size_t slash = body.find('/');
  Rational v = exact::decimal(body.substr(0, slash));
  if (slash != std::string::npos) v = v / exact::decimal(body.substr(slash + 1));
  return negative ? Rational() - v : v;
}

// The text between `before` and `after` in `text`; nothing when it is not so.
std::optional<std::string> between(const std::string& text, std::string_view before,
                                   std::string_view after) {
  if (!text.starts_with(before) || !text.ends_with(after) ||
      text.size() < before.size() + after.size()) {
    return std::nullopt;
  }
  return text.substr(before.size(), text.size() - before.size() - after.size());
}

// A drawn row read back as a line: its terms after `heading`, "ｘ" as x, no spaces.
std::optional<Sides> rowSides(const std::string& row, std::string_view heading) {
  if (!row.starts_with(heading)) return std::nullopt;
  std::string line = row.substr(heading.size());
  for (size_t at; (at = line.find("ｘ")) != std::string::npos;) line.replace(at, 3, "x");
  std::erase(line, ' ');
  return exactSides(line);
}

std::optional<Rational> oneSolution(const Sides& s) {
  const Rational a = s[0].a - s[1].a;
  if (a.isZero()) return std::nullopt;
  return (s[1].b - s[0].b) / a;
}

struct HintCase {
  const char* equation;
  const char* what;  // the first hint
  const char* how;   // the second
};

TEST(Hints, AsTextbooksTeachWithTheLinesOwnNumbers) {
  const HintCase cases[] = {
      // Denominators first, brackets' too, by their least common multiple.
      {"(x-5)/4=(x-3)/3", "分母をはらいましょう", "両辺に 12 をかけます"},
      {"x/4+x/6=1", "分母をはらいましょう", "両辺に 12 をかけます"},
      {"(x+1)/2=(x-3)/3", "分母をはらいましょう", "両辺に 6 をかけます"},
      {"x-(x-2)/3=2", "分母をはらいましょう", "両辺に 3 をかけます"},
      {"2(x+1)/3=x/6", "分母をはらいましょう", "両辺に 6 をかけます"},
      {"x/2+1/3=1", "分母をはらいましょう", "両辺に 6 をかけます"},
      {"3x/10-x/15=x/6+1", "分母をはらいましょう", "両辺に 30 をかけます"},
      {"0.5x/3=1", "分母をはらいましょう", "両辺に 3 をかけます"},
      // Decimals by 10, 100, ...
      {"0.3x+0.6=0.2x-1", "両辺を 10 倍して小数をなくしましょう", "両辺に 10 をかけます"},
      {"0.05x+1=0.1", "両辺を 100 倍して小数をなくしましょう", "両辺に 100 をかけます"},
      {"1.5x=0.25x+0.002", "両辺を 1000 倍して小数をなくしましょう", "両辺に 1000 をかけます"},
      // A denominator or a decimal inside a bracket, a product: the brackets first.
      {"3(x/5+1)=2", "かっこをはずしましょう", "かっこの中のすべての項に 3 をかけます"},
      {"0.5(x+4)=3", "かっこをはずしましょう", "かっこの中のすべての項に 0.5 をかけます"},
      // The answer already, or one to reduce.
      {"x=3", "もう答えです。ｘ = 3 と書いてあります", "もう答えです。ｘ = 3 と書いてあります"},
      {"x=-(6)", "もう答えです。ｘ = -6 と書いてあります",
       "もう答えです。ｘ = -6 と書いてあります"},
      {"-5/3=x", "もう答えです。ｘ = -5/3 と書いてあります",
       "もう答えです。ｘ = -5/3 と書いてあります"},
      {"x=0.125", "もう答えです。ｘ = 0.125 と書いてあります",
       "もう答えです。ｘ = 0.125 と書いてあります"},
      {"x=12/3", "約分しましょう", "分子と分母を 3 で割ります"},
      {"x=6/8", "約分しましょう", "分子と分母を 2 で割ります"},
      {"x=-18/12", "約分しましょう", "分子と分母を 6 で割ります"},
      {"x=4/1", "約分しましょう", "分母の 1 は書きません"},
      // The other steps as before.
      {"2x+3=7", "移項しましょう", "+3 を右辺に移項します"},
      {"2x=4", "両辺をｘの係数で割りましょう", "両辺を 2 で割ります"},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.equation);
    const std::string equation = c.equation;
    const std::vector<std::string> rows = texts(equation + "\n?\n?\n?\n");
    const std::vector<std::string> hints = hintsOf(rows);
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_EQ(hints[0], c.what);
    EXPECT_EQ(hints[1], c.how);
    const std::optional<Sides> sides = exactSides(equation);
    ASSERT_TRUE(sides);
    // Each number read back.
    if (const auto m = between(hints[1], "両辺に ", " をかけます")) {
      const Rational multiplier = clearingMultiplier(equation);
      EXPECT_EQ(stated(*m), multiplier) << *m;
      if (const auto d = between(hints[0], "両辺を ", " 倍して小数をなくしましょう")) {
        EXPECT_EQ(stated(*d), multiplier);
      }
    }
    if (const auto a = between(hints[0], "もう答えです。ｘ = ", " と書いてあります")) {
      EXPECT_EQ(stated(*a), oneSolution(*sides));
    }
    if (const auto g = between(hints[1], "分子と分母を ", " で割ります")) {
      const size_t slash = equation.find('/');
      const size_t start = equation.find_last_not_of("0123456789", slash - 1) + 1;
      const Int num = stated(equation.substr(start, slash - start)).p;
      const Int den = stated(equation.substr(slash + 1)).p;
      EXPECT_EQ(stated(*g), Rational(exact::gcd(num, den), 1));
    }
  }
}

TEST(Hints, TheThirdClearsInRowsOfItsOwnThatHoldExactly) {
  const char* const cases[] = {
      "(x-5)/4=(x-3)/3",  "x/4+x/6=1",       "x-(x-2)/3=2", "2(x+1)/3=x/6",  "x/2+1/3=1",
      "3x/10-x/15=x/6+1", "0.3x+0.6=0.2x-1", "0.05x+1=0.1", "-(2x-1)/6=x/9",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    const std::string equation = c;
    const std::vector<std::string> rows = texts(equation + "\n?\n?\n?\n");
    const Rational m = clearingMultiplier(equation);
    const std::optional<Sides> sides = exactSides(equation);
    ASSERT_TRUE(sides);
    const Sides scaled = {(*sides)[0].scaled(m), (*sides)[1].scaled(m)};
    size_t r = 0;
    while (r < rows.size() &&
           !(rows[r].starts_with("両辺を ") && rows[r].find("倍して  ") != std::string::npos))
      ++r;
    ASSERT_LT(r + 2, rows.size());
    // "両辺を 12 倍して" and the products, then the line they give, each equal to the
    // equation times the multiplier; the multiplier the heading states is the least.
    const size_t end = rows[r].find(" 倍して");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(stated(rows[r].substr(std::string_view("両辺を ").size(),
                                    end - std::string_view("両辺を ").size())),
              m);
    // A factor before a bracket stands after the multiplier as typed (6*2(x+1)/3), which
    // is no line the parser reads.
    if (equation.find("2(") == std::string::npos) {
      const std::optional<Sides> products = rowSides(rows[r], rows[r].substr(0, end + 10));
      ASSERT_TRUE(products) << rows[r];
      EXPECT_EQ(*products, scaled) << rows[r];
    } else {
      EXPECT_EQ(rows[r], "両辺を 6 倍して               6*2(x+1)/3 = 6*x/6");
    }
    EXPECT_EQ(rows[r + 1], "");
    const bool decimalsOnly = denominators(equation).empty();
    const std::optional<Sides> result =
        rowSides(rows[r + 2], decimalsOnly ? "  小数をなくす" : "  分母をはらう");
    ASSERT_TRUE(result) << rows[r + 2];
    EXPECT_EQ(*result, scaled) << rows[r + 2];
    EXPECT_EQ(rows[r + 2].find('/'), std::string::npos) << "a denominator left: " << rows[r + 2];
    if (decimalsOnly) {
      EXPECT_EQ(rows[r + 2].find('.'), std::string::npos) << rows[r + 2];
    }
  }
  // The row as the issue of the brackets drew it: brackets kept, cleared by later hints.
  const std::vector<std::string> rows = texts("(x-5)/4=(x-3)/3\n?\n?\n?\n?\n");
  const std::vector<std::string> want = {"両辺を 12 倍して              12*(x-5)/4 = 12*(x-3)/3",
                                         "", "  分母をはらう                3(x-5) = 4(x-3)",
                                         "次の式を入力しなさい? ?", "かっこをはずしましょう"};
  size_t r = 0;
  while (r < rows.size() && !rows[r].starts_with("両辺を ")) ++r;
  ASSERT_LE(r + want.size(), rows.size());
  EXPECT_EQ(std::vector<std::string>(rows.begin() + r, rows.begin() + r + want.size()), want);
}

}  // namespace
