// The term table: its range check and the typed-0 multiplier.
#include "model/term_table.h"

#include <gtest/gtest.h>

namespace model {
namespace {

// Valid indices run from 0 to 10, but a count of 11 is valid too, meaning a full table. Assigning
// termCount checks nothing; terms() does so when called.
TEST(TermTable, AnIndexOutsideTheElevenRowsIsAnError) {
  TermTable t;
  for (const int row : {-1, 11, 12, -100}) EXPECT_THROW(t.at(row), TableIndexError) << row;
  for (int row = 0; row < TermTable::kRows; ++row) EXPECT_EQ(t.at(row), Term()) << row;
  for (const int count : {-1, 12}) {
    t.termCount = count;
    EXPECT_THROW(t.terms(), TableIndexError) << count;
  }
  t.termCount = 11;
  EXPECT_EQ(t.terms().size(), 11u);
}

// A plain 0 in the field means that there is no factor, so a typed 0 has to be stored as
// kZeroMultiplier to be told apart.
TEST(TermTable, ATypedZeroMultiplierIsAFactorAndNoneIsNot) {
  const struct {
    float factor;
    bool has;
  } kCases[] = {{0, false}, {kZeroMultiplier, true}, {1, true}, {-1, true}, {0.5f, true}};
  for (const auto& c : kCases) {
    EXPECT_EQ(Term{.factor = c.factor}.hasFactor(), c.has) << c.factor;
  }
}

TEST(TermTable, ClearEmptiesEveryRowAndTheCount) {
  TermTable t;
  // Row 10 is the last one, so a clear that stopped short would show here.
  t.at(10) = {.coef = 3, .den = 2, .groupPos = 1, .isX = true, .side = Side::kRight};
  t.termCount = 11;
  t.clear();
  EXPECT_EQ(t.termCount, 0);
  EXPECT_EQ(t.at(10), Term());
}

}  // namespace
}  // namespace model
