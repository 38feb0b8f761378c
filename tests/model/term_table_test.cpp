// The term table: its rows and the typed-0 multiplier.
#include "model/term_table.h"

#include <gtest/gtest.h>

#include "number/number_text.h"
#include "support/screen.h"

namespace model {
namespace {

using number::operator""_dec;

// An index outside them stops the program (base/broken_rules_test.cpp).
TEST(TermTable, EveryOneOfTheElevenRowsIsThere) {
  TermTable t;
  for (int row = 0; row < TermTable::kRows; ++row) EXPECT_EQ(t.at(row), Term()) << row;
  // A full table is allowed: the count may equal kRows, while an index must stay below it.
  t.termCount = 11;
  EXPECT_EQ(t.terms().size(), 11u);
}

// A factor of 0 alone means that none was typed; zeroFactor tells a typed 0 apart from it.
TEST(TermTable, ATypedZeroMultiplierIsAFactorAndNoneIsNot) {
  const struct {
    number::Decimal factor;
    bool zero;
    bool has;
  } kCases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {-1, false, true},
                {0.5_dec, false, true}};
  for (const auto& c : kCases) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Term{.factor = c.factor, .zeroFactor = c.zero}.hasFactor()), c.has) << c.factor;
  }
}

TEST(TermTable, ClearEmptiesEveryRowAndTheCount) {
  TermTable t;
  // The last row is filled, so a clear that reset only the count or stopped short would leave it
  // behind.
  t.at(10) = {.coef = 3, .den = 2, .groupPos = 1, .isX = true, .side = Side::kRight};
  t.termCount = 11;
  t.clear();
  EXPECT_EQ(t.termCount, 0);
  EXPECT_EQ(t.at(10), Term());
}

}  // namespace
}  // namespace model
