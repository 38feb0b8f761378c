// The denominator step: the common multiple, the heading, the multiplied row and the
// row with the denominators cleared.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "number/number_text.h"
#include "number/numbers.h"
#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

using number::operator""_dec;

using model::Term;
using testing_support::at;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::marks;
using testing_support::ScreenRow;
using testing_support::StepScreen;

TEST(DenominatorStep, MultipliesBothSidesAndClearsTheDenominators) {
  // x/2+5/6=3x/4
  StepScreen screen(
      {{1, 2, 0, 0, 0, true, kLeft}, {5, 6, 0, 0, 0, false, kLeft}, {3, 4, 0, 0, 0, true, kRight}});
  denominatorStep(screen.console(), screen.table);
  const std::vector<ScreenRow> expected = {
      {at(33, "1      5      3"), marks(48, "")},
      {"両辺を 24 倍して" + at(14, "24*-ｘ+24*- = 24*-ｘ"), marks(30, "rrr...rrrr....rrr...")},
      {at(33, "2      6      4"), marks(48, "")},
      {"", ""},
      {"  分母をはらう" + at(16, "12ｘ+20 = 18ｘ"), marks(30, "rr..rrrrrrrr..")},
      {"", ""},
  };
  EXPECT_EQ(screen.rows(), expected);
  EXPECT_EQ(screen.console().cursorColumn(), 0);
  EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR);
  const std::vector<std::pair<number::Decimal, number::Decimal>> after = {
      {12, 0}, {20, 0}, {18, 0}};
  EXPECT_EQ(screen.fractions(), after);
  EXPECT_TRUE(screen.plain());
}

TEST(DenominatorStep, TheMultiplierIsACommonMultipleBuiltInRowOrder) {
  const struct {
    std::vector<number::Decimal> dens;  // 0 = no denominator
    const char* heading;                // nullptr: the step does nothing
  } kCases[] = {
      {{2, 4}, "両辺を 4 倍して"},
      {{2, 3, 6}, "両辺を 6 倍して"},
      {{4, 6}, "両辺を 24 倍して"},
      {{6, 4}, "両辺を 24 倍して"},
      {{2, 3, 4}, "両辺を 24 倍して"},
      {{4, 2, 3}, "両辺を 12 倍して"},
      {{6, 10, 15}, "両辺を 60 倍して"},
      {{0, 3, 0}, "両辺を 3 倍して"},
      {{0, 0}, nullptr},
      // A decimal is tested on its exact value: neither 1 nor 1.2 is a multiple of the
      // other, 3.6 is a multiple of 1.2, and 1 is one of 0.5.
      {{2.4_dec, 0}, "両辺を 2.4 倍して"},
      {{1.2_dec, 0}, "両辺を 1.2 倍して"},
      {{1.2_dec, 3.6_dec}, "両辺を 3.6 倍して"},
      {{3.6_dec, 1.2_dec}, "両辺を 3.6 倍して"},
      {{0.4_dec, 0.3_dec}, "両辺を 0.12 倍して"},
      {{1.5_dec, 2.5_dec}, "両辺を 3.75 倍して"},
      {{4, 0.5_dec}, "両辺を 4 倍して"},
      {{0.5_dec, 0}, nullptr},
      // A term without a denominator after a decimal multiplier still takes part.
      {{0.5_dec, 0, 3}, "両辺を 3 倍して"},
      {{1.5_dec, 0, 2}, "両辺を 3 倍して"},
      {{0.3_dec, 0, 0.3_dec}, "両辺を 0.3 倍して"},
  };
  for (const auto& c : kCases) {
    std::vector<Term> terms;
    for (const number::Decimal den : c.dens) terms.push_back({1, den, 0, 0, 0, true, kLeft});
    terms.back().side = kRight;
    StepScreen screen(terms);
    const std::vector<std::pair<number::Decimal, number::Decimal>> before = screen.fractions();
    denominatorStep(screen.console(), screen.table);
    std::string label;
    for (const number::Decimal den : c.dens) label += number::decimalText(den) + " ";
    if (c.heading == nullptr) {
      EXPECT_EQ(screen.console().cursorRow(), 1) << label;
      EXPECT_FALSE(screen.console().windowRow(1).used()) << label;
      EXPECT_EQ(screen.fractions(), before) << label;
    } else {
      EXPECT_EQ(screen.mc.windowText(2).substr(0, std::string(c.heading).size()), c.heading)
          << label;
      EXPECT_TRUE(screen.plain()) << label;
    }
  }
}

TEST(DenominatorStep, ZeroNumeratorsAndDecimalDenominators) {
  const struct {
    const char* label;
    std::vector<Term> terms;
    std::vector<std::pair<number::Decimal, number::Decimal>> after;
  } kCases[] = {
      // The multiplier clears a denominator it is a multiple of, under a 0 too.
      {"0/6=x", {{0, 6, 0, 0, 0, false, kLeft}, {1, 0, 0, 0, 0, true, kRight}}, {{0, 0}, {6, 0}}},
      // A decimal denominator is cleared by its own multiple.
      {"x/2.4=1",
       {{1, 2.4_dec, 0, 0, 0, true, kLeft}, {1, 0, 0, 0, 0, false, kRight}},
       {{1, 0}, {2.4_dec, 0}}},
      {"x/0.4=1",
       {{1, 0.4_dec, 0, 0, 0, true, kLeft}, {1, 0, 0, 0, 0, false, kRight}},
       {{1, 0}, {0.4_dec, 0}}},
      // 0.4 and 3: neither is a multiple of the other, so the multiplier is 1.2, a multiple
      // of both, which clears both.
      {"x/0.4=1/3",
       {{1, 0.4_dec, 0, 0, 0, true, kLeft}, {1, 3, 0, 0, 0, false, kRight}},
       {{3, 0}, {0.4_dec, 0}}},
      {"0.9x/3.6=1",
       {{0.9_dec, 3.6_dec, 0, 0, 0, true, kLeft}, {1, 0, 0, 0, 0, false, kRight}},
       {{0.9_dec, 0}, {3.6_dec, 0}}},
      // 5 and then 4.4 make the multiplier 22, which is 5 times 4.4 but no whole multiple
      // of 5: it still clears 5, as 22/5 is a decimal. So do 3 times 5.481 and 3.
      {"18x/5+2/4.4=1",
       {{18, 5, 0, 0, 0, true, kLeft},
        {2, 4.4_dec, 0, 0, 0, false, kLeft},
        {1, 0, 0, 0, 0, false, kRight}},
       {{79.2_dec, 0}, {10, 0}, {22, 0}}},
      {"1/5.481+0x/3=x",
       {{1, 5.481_dec, 0, 0, 0, false, kLeft},
        {0, 3, 0, 0, 0, true, kLeft},
        {1, 0, 0, 0, 0, true, kRight}},
       {{3, 0}, {0, 0}, {16.443_dec, 0}}},
      // 1 is a multiple of 0.5: the multiplier stays 1 and the step has nothing to do.
      {"x/0.5=1",
       {{1, 0.5_dec, 0, 0, 0, true, kLeft}, {1, 0, 0, 0, 0, false, kRight}},
       {{1, 0.5_dec}, {1, 0}}},
  };
  for (const auto& c : kCases) {
    StepScreen screen(c.terms);
    denominatorStep(screen.console(), screen.table);
    EXPECT_EQ(screen.fractions(), c.after) << c.label;
  }
}

// A table of `dens` as terms x/d (0: a term without a denominator).
model::TermTable tableOf(const std::vector<number::Decimal>& dens) {
  model::TermTable t;
  t.termCount = static_cast<int>(dens.size());
  for (size_t i = 0; i < dens.size(); ++i) {
    t.at(static_cast<int>(i)) = {.coef = 1, .den = dens[i], .isX = true, .side = kLeft};
  }
  return t;
}

// The least positive number that each denominator of `dens` divides into a whole number,
// found by counting: it is a whole multiple of the largest denominator, so the first of
// 1, 2, 3, ... times that one that each divides. 1 when 1 is already such a number.
number::Decimal countedLeastMultiple(const std::vector<number::Decimal>& dens) {
  number::Decimal largest = 0;
  bool oneIs = true;
  for (const number::Decimal d : dens) {
    if (d.isZero()) continue;
    oneIs = oneIs && number::isMultipleOf(1, d);
    if (largest.isZero() || number::toRational(largest) < number::toRational(d)) largest = d;
  }
  if (oneIs) return 1;
  for (int k = 1;; ++k) {
    const number::Decimal m = largest * k;
    bool each = true;
    for (const number::Decimal d : dens) each = each && (d.isZero() || number::isMultipleOf(m, d));
    if (each) return m;
  }
}

TEST(DenominatorStep, TheLeastMultipleIsTheLeastThatEachDenominatorDivides) {
  const struct {
    std::vector<number::Decimal> dens;
    number::Decimal common, least;
  } kCases[] = {
      {{4, 6}, 24, 12},
      {{6, 4}, 24, 12},
      {{2, 3, 4}, 24, 12},
      {{4, 2, 3}, 12, 12},
      {{6, 10, 15}, 60, 30},
      {{2, 4}, 4, 4},
      {{8, 0, 12, 0.3_dec}, 96, 24},
      {{1.2_dec, 3}, 3.6_dec, 6},
      {{1.5_dec, 0, 2}, 3, 6},
      {{0.4_dec, 0.6_dec}, 0.24_dec, 1.2_dec},
      {{0.4_dec}, 0.4_dec, 0.4_dec},
      {{2.4_dec, 0}, 2.4_dec, 2.4_dec},
      {{0.5_dec, 3}, 3, 3},
      // 1 is a multiple of each: nothing to clear by either rule.
      {{0.5_dec}, 1, 1},
      {{0.5_dec, 0.25_dec}, 1, 1},
      {{0, 0}, 1, 1},
  };
  for (const auto& c : kCases) {
    std::string label;
    for (const number::Decimal den : c.dens) label += number::decimalText(den) + " ";
    const model::TermTable t = tableOf(c.dens);
    EXPECT_EQ(denominatorMultiplier(t, Multiple::kCommon), c.common) << label;
    EXPECT_EQ(denominatorMultiplier(t, Multiple::kLeast), c.least) << label;
    EXPECT_EQ(countedLeastMultiple(c.dens), c.least) << label;
  }
  // Sets of whole, tenth and hundredth denominators against counting; both rules act on the
  // same tables.
  std::mt19937 random(33);
  for (int n = 0; n < 3000; ++n) {
    std::vector<number::Decimal> dens;
    const int count = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < count; ++i) {
      const int digits = 1 + static_cast<int>(random() % 40);
      const int kind = static_cast<int>(random() % 4);
      dens.push_back(kind == 0 ? number::Decimal(0)
                               : number::Decimal::exact(digits, kind == 1 ? 0 : 1 - kind));
    }
    std::string label;
    for (const number::Decimal den : dens) label += number::decimalText(den) + " ";
    const model::TermTable t = tableOf(dens);
    const number::Decimal least = denominatorMultiplier(t, Multiple::kLeast);
    ASSERT_EQ(least, countedLeastMultiple(dens)) << label;
    EXPECT_EQ(least == 1, !denominatorActs(t)) << label;
  }
}

// The least multiple on the screen: its heading, and every denominator cleared.
TEST(DenominatorStep, TheLeastMultipleClearsEveryDenominator) {
  // x/4+5/6=3x/10
  StepScreen screen({{1, 4, 0, 0, 0, true, kLeft},
                     {5, 6, 0, 0, 0, false, kLeft},
                     {3, 10, 0, 0, 0, true, kRight}});
  denominatorStep(screen.console(), screen.table, Multiple::kLeast);
  EXPECT_EQ(screen.rows()[1].text.substr(0, 22), "両辺を 60 倍して");
  const std::vector<std::pair<number::Decimal, number::Decimal>> after = {
      {15, 0}, {50, 0}, {18, 0}};
  EXPECT_EQ(screen.fractions(), after);
  EXPECT_TRUE(screen.plain());
}

// The tutor's heading by each rule, as the command line and the page choose it.
TEST(DenominatorStep, TheTutorClearsByTheRuleItIsGiven) {
  const struct {
    const char* line;
    const char* common;
    const char* least;
  } kCases[] = {
      {"x/4+x/6=1", "両辺を 24 倍して", "両辺を 12 倍して"},
      {"x/1.2+x/3=1", "両辺を 3.6 倍して", "両辺を 6 倍して"},
      {"(x+1)/4-(x-2)/6=1", "両辺を 24 倍して", "両辺を 12 倍して"},
      {"x/2+x/3=5", "両辺を 6 倍して", "両辺を 6 倍して"},
  };
  const auto heading = [](const char* line, Multiple multiple) {
    for (const ScreenRow& row : testing_support::typedRows(std::string(line) + "\n", multiple)) {
      if (row.text.starts_with("両辺を")) return row.text.substr(0, row.text.find("倍して") + 9);
    }
    return std::string();
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(heading(c.line, Multiple::kCommon), c.common) << c.line;
    EXPECT_EQ(heading(c.line, Multiple::kLeast), c.least) << c.line;
  }
}

TEST(DenominatorStep, AMultiplierWithTooManyDigitsIsAnError) {
  // Neither divides the other, and the product has thirteen digits.
  StepScreen huge({{1, 1234567, 0, 0, 0, true, kLeft}, {1, 7654321, 0, 0, 0, false, kRight}});
  EXPECT_THROW(denominatorStep(huge.console(), huge.table), number::OverflowError);
  EXPECT_FALSE(huge.console().windowRow(1).used());
}

}  // namespace
}  // namespace steps
