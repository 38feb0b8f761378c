// Practice mode's hints, summary and banner: what each hint says on a table of lines, and every
// number they state read back against this test's own exact arithmetic on the line: the
// multiplier that clears it, the rows the clearing draws, the answer, the common factor,
// and the counts of the summary.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice_fixture.h"
#include "screen/text.h"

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
      // Decimals among the numbers alone are moved as they are.
      {"x+2.5=5", "移項しましょう", "+2.5 を右辺に移項します"},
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

// A session of one equation and the summary it ends with, on one row or two.
struct SummaryCase {
  const char* input;
  std::vector<std::string> summary;
};

// The summary's numbers: the lines accepted, the lines refused, the kinds' counts and the
// hints, from "正しい式 3 行、まちがい 2 回（移項の符号 2、計算）、ヒント 1 回、...".
struct Counts {
  int lines = -1;
  int mistakes = -1;
  int kinds = 0;
  int hints = -1;
};

Counts countsOf(const std::string& summary) {
  Counts c;
  const auto numberAfter = [&summary](std::string_view word) {
    const size_t at = summary.find(word);
    return at == std::string::npos ? -1 : std::stoi(summary.substr(at + word.size()));
  };
  c.lines = numberAfter("正しい式 ");
  c.mistakes = numberAfter("まちがい ");
  c.hints = numberAfter("ヒント ");
  const size_t open = summary.find("（");
  if (open == std::string::npos) return c;
  const std::string kinds = summary.substr(open, summary.find("）") - open);
  // Each kind once, or with its count after a space.
  for (size_t at = 0; at != std::string::npos;) {
    const size_t end = kinds.find("、", at);
    const std::string kind = kinds.substr(at, end == std::string::npos ? end : end - at);
    const size_t space = kind.rfind(' ');
    const bool counted = space != std::string::npos && std::isdigit(kind[space + 1]);
    c.kinds += counted ? std::stoi(kind.substr(space + 1)) : 1;
    at = end == std::string::npos ? end : end + std::string_view("、").size();
  }
  return c;
}

TEST(Summary, CountsLinesMistakesByKindAndHints) {
  const SummaryCase cases[] = {
      {"2x+3=7\n?\n2x=7+3\n2x=4\nx=3\nx=2\n",
       {"正しい式 2 行、まちがい 2 回（移項の符号、計算）、ヒント 1 回"}},
      {"2x=4\nx=2\n", {"正しい式 1 行、まちがい 0 回、ヒント 0 回"}},
      {"2x+3=7\n?\n?\n2x=4\nx=2\n", {"正しい式 2 行、まちがい 0 回、ヒント 2 回"}},
      // A kind twice.
      {"x+5=12\nx=12+5\nx=5+12\nx=8\nx=7\n",
       {"正しい式 1 行、まちがい 3 回（移項の符号 2、計算）、ヒント 0 回"}},
      // A refusal of no kind counts among the mistakes alone.
      {"x+1=x+2\n不定\n不能\n", {"正しい式 1 行、まちがい 1 回、ヒント 0 回"}},
      {"2x=4\nx=3\nx=2\n", {"正しい式 1 行、まちがい 1 回（計算）、ヒント 0 回"}},
      {"x+2=x+4\n0=2\n不定\n不能\n", {"正しい式 2 行、まちがい 1 回、ヒント 0 回"}},
      // The third hint reaching the answer, an empty line: the solution was shown.
      {"2x=4\n?\n?\n?\n", {"正しい式 0 行、まちがい 0 回、ヒント 3 回、解き方を表示"}},
      {"x/4=3\n?\n?\n?\n", {"正しい式 0 行、まちがい 0 回、ヒント 3 回、解き方を表示"}},
      {"3x+1=7\n?\n3x=6\n\n", {"正しい式 1 行、まちがい 0 回、ヒント 1 回、解き方を表示"}},
      // An unreduced answer and an empty line: no solution shown.
      {"3x=12\n?\nx=12/3\n\n", {"正しい式 1 行、まちがい 0 回、ヒント 1 回、約分わすれ 1 回"}},
      // Too wide for one row: broken after the last "、" that fits.
      {"2(x-2)=x+3\n2x-2=x+3\n2x+4=x+3\n2x-4=x-3\n2x+x=3+4\n2x-x=3-4\n-2x-4=x+3\n"
       "2x-4=3\n?\n?\n?\n\n",
       {"正しい式 0 行、まちがい 7 回（分配法則、積の符号 3、項の消え）、ヒント 3 回、",
        "　解き方を表示"}},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.input);
    const std::vector<std::string> rows = texts(c.input);
    size_t r = 0;
    while (r < rows.size() && !rows[r].starts_with("正しい式 ")) ++r;
    ASSERT_LE(r + c.summary.size(), rows.size());
    const std::vector<std::string> got(rows.begin() + r, rows.begin() + r + c.summary.size());
    EXPECT_EQ(got, c.summary);
    for (const std::string& row : got) EXPECT_LE(screen::textWidth(row), screen::kColumns);
    // The counts, against the session's own rows and lines.
    int accepted = 0;
    int refused = 0;
    int ofNoKind = 0;
    int hints = 0;
    for (size_t i = 0; i < r; ++i) {
      accepted += rows[i].starts_with("〇 ");
      refused += rows[i].starts_with("✕ ");
      ofNoKind += rows[i].starts_with("✕ ") && (rows[i] == "✕ 前の式と解が変わっています" ||
                                                rows[i].find("「不能」") != std::string::npos ||
                                                rows[i].find("「不定」") != std::string::npos ||
                                                rows[i].starts_with("✕ この方程式は解が 1 つです"));
      hints += rows[i] == kHintPrompt;
    }
    std::string all;
    for (const std::string& row : got) all += row.starts_with("　") ? row.substr(3) : row;
    const Counts counts = countsOf(all);
    EXPECT_EQ(counts.lines, accepted);
    EXPECT_EQ(counts.mistakes, refused);
    EXPECT_EQ(counts.kinds, refused - ofNoKind);
    EXPECT_EQ(counts.hints, hints);
  }
}

TEST(Summary, GivingUpClearsByTheLeastMultipleThenSaysSo) {
  const std::vector<std::string> rows = texts("x/4+x/6=1\n\n");
  std::vector<std::string> headings;
  for (const std::string& row : rows) {
    if (row.starts_with("両辺を") || row.starts_with("  分母") || row.starts_with("正しい式")) {
      headings.push_back(row);
    }
  }
  EXPECT_EQ(headings, (std::vector<std::string>{
                          "両辺を 12 倍して              12*x/4+12*x/6 = 12*1",
                          "  分母をはらう                3ｘ+2ｘ = 12",
                          "両辺をｘの係数 5 で割る       ｘ = --",
                          "正しい式 0 行、まちがい 0 回、ヒント 0 回、解き方を表示",
                      }));
}

TEST(PracticeBanner, SaysWhatEachPromptTakes) {
  const std::vector<std::string> rows = texts("");
  const std::vector<std::string> want = {
      "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+",
      " 一次方程式の解き方をマスターしよう！",
      "+-+-+-+-+-+-+-+-+-+-+-+-+-+(r.Vanst)+",
      "",
      "変数は，ｘだけです。項は最高１１個まで",
      "分数の書き方・・３分の２は 2/3 ,５分の２ｘは 2x/5",
      "小数も可能。桁数が多すぎると正確に答えが出ない。",
      "かっこは１重のみ・・(2x-3) ,3(3x/5+5/2)",
      "一次方程式の入力で，? を入力すると問題が出ます。エンターキーのみだと終了",
      "次の式の入力で，? はヒント，エンターキーのみだと残りの解き方を表示",
      "最後は ｘ = 答え，または「不能」「不定」と入力",
      "付け加えたり，変更があったりしたものは，赤字で表示",
      "(例) 2x-6=3  2(5x/3-6)=3-(5-4x)",
      "",
      "一次方程式を入力しなさい?",
  };
  ASSERT_GE(rows.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + want.size()), want);
}

}  // namespace
