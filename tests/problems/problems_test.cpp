// The problem generator against the parser, an exact oracle and the tutor's own answer:
// every problem of every level is read by the parser, has the answer its level promises,
// and the tutor shows that answer; the same seed gives the same problems.
#include "problems/problems.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "number/decimal.h"
#include "number/rational.h"
#include "steps/exact.h"
#include "support/session.h"
#include "tutor/parser.h"

namespace {

using number::Rational;

// The exact value of a number the table holds.
Rational exactValue(number::Decimal value) { return number::toRational(value); }

// What the parser made of a problem, and its exact answer.
struct Parsed {
  model::TermTable table;
  std::optional<Rational> answer;  // nothing when x drops out
  bool brackets = false;
  // Set by a denominator under a term or under its bracket.
  bool fractions = false;
  // Judged from coefficients and bracket factors; the denominators are not looked at.
  bool decimals = false;
};

// Counts a problem as read only if the parser gives a table and prints nothing, then gathers the
// terms exactly as coefX * x + constant = 0.
std::optional<Parsed> parse(const std::string& problem) {
  testing_support::MemoryConsole mc;
  std::optional<model::TermTable> table = tutor::parseEquation(mc.console(), problem);
  // A message may be written without ending its line, so the cursor has to be at column 0 as well.
  if (!table || !mc.lines().empty() || mc.console().cursorColumn() != 0) return std::nullopt;
  Parsed p{*table, {}};
  Rational coefX;
  Rational constant;
  // For 2x+3=7 the sums become coefX = 2 and constant = 3 - 7 = -4, so the answer is 4/2 = 2.
  for (const model::Term& t : table->terms()) {
    Rational v = exactValue(t.coef);
    if (!v.isWhole()) p.decimals = true;
    // A den of 0 means there is no denominator, so it must be tested before dividing.
    if (t.den != 0) v /= exactValue(t.den), p.fractions = true;
    if (t.hasFactor()) {
      v *= exactValue(t.factor), p.brackets = true;
      if (!exactValue(t.factor).isWhole()) p.decimals = true;
    }
    if (t.groupDen != 0) v /= exactValue(t.groupDen), p.fractions = true;
    // Terms on the right change sign as they join the left side.
    if (t.side == model::Side::kRight) v = -v;
    (t.isX ? coefX : constant) += v;
  }
  // With coefX zero there is nothing to divide by, and the answer stays empty.
  if (!coefX.isZero()) p.answer = -constant / coefX;
  return p;
}

// A number as a row shows it: "7", "-3", "0.25", "-5/3".
std::optional<Rational> readNumber(const std::string& text) {
  // A fraction is read as two numbers by the same function: "-5/3" gives -5 and 3, so the sign
  // comes in with the numerator.
  const size_t slash = text.find('/');
  if (slash != std::string::npos) {
    const auto num = readNumber(text.substr(0, slash));
    const auto den = readNumber(text.substr(slash + 1));
    if (!num || !den || den->isZero()) return std::nullopt;
    return *num / *den;
  }
  // Lets through only characters a number can hold; empty text is no number either.
  if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos) return {};
  const bool negative = text[0] == '-';
  // Digits before and after the point gather in one integer and the exponent counts those after
  // it: "0.25" gives 25 and -2, with no rounding.
  number::Int128 digits = 0;
  int exponent = 0;
  bool afterPoint = false;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    if (text[i] == '.') {
      afterPoint = true;
    } else if (text[i] == '-') {
      // A minus is allowed only as the first character, so "1-2" is refused.
      return std::nullopt;
    } else {
      digits = digits * 10 + (text[i] - '0');
      if (afterPoint) --exponent;
    }
  }
  return Rational::decimal(negative ? -digits : digits, exponent);
}

// Joins the columns from `from` up to but not including `to` and strips the outer blanks. Columns
// past the end of a short row are skipped, and an all-blank stretch gives "".
std::string trimmed(const std::vector<std::string>& cols, size_t from, size_t to) {
  std::string out;
  for (size_t c = from; c < to && c < cols.size(); ++c) out += cols[c];
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// The tutor's answer: what follows the last "ｘ = " it shows, inline or stacked over the
// rows above and below.
std::optional<Rational> tutorAnswer(const std::vector<std::string>& lines) {
  const std::string label = "ｘ = ";
  // Runs from the last row down to row 1. Row 0 is left out, so the row above, which a stacked
  // answer needs, exists for each row visited.
  for (size_t i = lines.size(); i-- > 1;) {
    const size_t at = lines[i].rfind(label);
    if (at == std::string::npos) continue;
    const std::string value = lines[i].substr(at + label.size());
    // Anything besides dashes and blanks after the label is an inline number; otherwise what
    // follows is a fraction bar.
    if (value.find_first_not_of("- ") != std::string::npos) return readNumber(value);
    if (i + 1 >= lines.size()) return std::nullopt;
    const auto cols = exact::columnsOf(lines[i]);
    // `at` counts bytes, but the rows above and below must be cut by screen column. The column
    // count of the text up to the label's end is where the bar starts.
    size_t bar = exact::columnsOf(lines[i].substr(0, at + label.size())).size();
    bool negative = false;
    // A dash followed by a blank is the sign, since the bar is an unbroken run. For "- --"
    // starting at column 5, the bar moves to 7 and `end` becomes 9. A lone dash that ends the row
    // remains the bar.
    if (bar + 1 < cols.size() && cols[bar] == "-" && cols[bar + 1] == " ") {
      negative = true;
      bar += 2;
    }
    size_t end = bar;
    while (end < cols.size() && cols[end] == "-") ++end;
    // The numerator and denominator are cut to the bar's own columns, which keeps other terms on
    // those rows out.
    const auto num = readNumber(trimmed(exact::columnsOf(lines[i - 1]), bar, end));
    const auto den = readNumber(trimmed(exact::columnsOf(lines[i + 1]), bar, end));
    if (!num || !den || den->isZero()) return std::nullopt;
    return (negative ? -*num : *num) / *den;
  }
  return std::nullopt;
}

std::string describe(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// What each level's problems must be made of, beyond a promised answer.
struct LevelShape {
  int level;
  // The lambdas in the table capture nothing, so they convert to plain function pointers.
  bool (*holds)(const Parsed&);
};

constexpr LevelShape kShapes[] = {
    {1,
     [](const Parsed& p) {
       // termCount is tested first, so at(1) is reached only when there are exactly two terms.
       return p.table.termCount == 2 && p.table.at(0).isX && !p.table.at(1).isX && !p.brackets &&
              !p.fractions && !p.decimals;
     }},
    {2, [](const Parsed& p) { return !p.brackets && !p.fractions && !p.decimals; }},
    {3, [](const Parsed& p) { return p.brackets && !p.fractions && !p.decimals; }},
    {4, [](const Parsed& p) { return p.fractions && !p.decimals; }},
    {5, [](const Parsed& p) { return p.decimals && !p.fractions; }},
    {6, [](const Parsed&) { return true; }},
};

// Each level gets 200 problems, ten from each of 20 seeds, and each one is solved twice: by exact
// arithmetic in parse and by a whole session of the tutor.
TEST(Problems, EveryLevelsProblemsAreReadAndHaveThePromisedAnswerThatTheTutorShows) {
  for (const LevelShape& shape : kShapes) {
    int whole = 0;
    int fractions = 0;
    std::set<std::string> distinct;
    for (uint64_t seed = 0; seed < 20; ++seed) {
      // The level is far below 7919, so each pair of seed and level starts its own Draw: seed 2 at
      // level 3 gives 15841.
      problems::Draw draw(seed * 7919 + static_cast<uint64_t>(shape.level));
      for (int i = 0; i < 10; ++i) {
        const std::string problem = problems::makeProblem(draw, shape.level);
        distinct.insert(problem);
        const std::optional<Parsed> p = parse(problem);
        // Fatal, because the lines below dereference p.
        ASSERT_TRUE(p) << "level " << shape.level << ": refused " << problem;
        EXPECT_TRUE(shape.holds(*p)) << "level " << shape.level << ": " << problem;
        ASSERT_TRUE(p->answer) << problem;
        const Rational& x = *p->answer;
        EXPECT_FALSE(x.isZero()) << problem;
        EXPECT_LE(x.den(), problems::kMaxAnswerDenominator) << problem;
        (x.isWhole() ? whole : fractions) += 1;
        const auto lines = testing_support::runSession(problem + "\n");
        const std::optional<Rational> shown = tutorAnswer(lines);
        ASSERT_TRUE(shown) << problem << "\n" << describe(lines);
        EXPECT_EQ(*shown, x) << problem << " answered " << number::toString(*shown) << ", not "
                             << number::toString(x) << "\n"
                             << describe(lines);
        // Stops at the first problem that fails instead of reporting up to 1200 of them.
        if (HasFailure()) return;
      }
    }
    // Mostly whole answers, some fractions, and hardly a problem twice.
    EXPECT_GT(whole, 120) << "level " << shape.level;
    // Level 1 is not required to give fractional answers.
    if (shape.level != 1) {
      EXPECT_GT(fractions, 15) << "level " << shape.level;
    }
    // At least 141 of the 200 must differ, which leaves room for 59 repeats.
    EXPECT_GT(distinct.size(), 140u) << "level " << shape.level;
  }
}

TEST(Problems, TheSameSeedGivesTheSameProblemsAndAnotherSeedOthers) {
  for (int level = problems::kMinLevel; level <= problems::kMaxLevel; ++level) {
    problems::Draw a(7);
    problems::Draw b(7);
    problems::Draw c(8);
    std::vector<std::string> fromA, fromB, fromC;
    // The three draws take turns, so equal lists from a and b also show that one Draw does not
    // disturb another.
    for (int i = 0; i < 20; ++i) {
      fromA.push_back(problems::makeProblem(a, level));
      fromB.push_back(problems::makeProblem(b, level));
      fromC.push_back(problems::makeProblem(c, level));
    }
    EXPECT_EQ(fromA, fromB) << "level " << level;
    // Whole lists are compared, so a single problem in common does no harm.
    EXPECT_NE(fromA, fromC) << "level " << level;
  }
}

TEST(Problems, TheDrawStaysInItsBoundsAndReachesBoth) {
  problems::Draw draw(0);
  // A single value, a range across zero, a positive one and the whole of int. The lowest int is
  // written as a subtraction because 2147483648 does not fit an int.
  const struct { int lo, hi; } kRanges[] = {{0, 0}, {-3, 3}, {2, 6}, {-2147483647 - 1, 2147483647}};
  for (const auto& r : kRanges) {
    bool lo = false, hi = false;
    for (int i = 0; i < 2000; ++i) {
      const int v = draw.between(r.lo, r.hi);
      ASSERT_GE(v, r.lo);
      ASSERT_LE(v, r.hi);
      lo = lo || v == r.lo;
      hi = hi || v == r.hi;
    }
    // Widened first, since the width of the full range, 4294967295, overflows int. Only narrow
    // ranges must reach both ends; 2000 draws cannot be expected to hit the ends of the full one.
    if (r.hi - static_cast<int64_t>(r.lo) < 100) {
      EXPECT_TRUE(lo && hi) << r.lo << ".." << r.hi;
    }
  }
  // A range with its bounds reversed holds no value and must throw.
  EXPECT_THROW(draw.between(1, 0), std::invalid_argument);
}

TEST(Problems, LevelsOutsideOneToSixAreRefusedAndEachHasItsName) {
  problems::Draw draw(1);
  // The levels next to the valid range on both sides, and a negative one.
  for (const int level : {0, 7, -1}) {
    EXPECT_THROW(problems::makeProblem(draw, level), std::out_of_range);
    EXPECT_THROW(problems::levelName(level), std::out_of_range);
  }
  EXPECT_EQ(problems::levelName(1), "ax=b の形");
  EXPECT_EQ(problems::levelName(3), "かっこのある方程式");
  EXPECT_EQ(problems::levelName(6), "いろいろな方程式");
}

}  // namespace
