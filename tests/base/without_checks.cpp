// A build without checks (compiled apart, without ICHIJI_CHECKS): a rule check compiles to
// nothing, but the term table's index is checked all the same.
#include <gtest/gtest.h>

#include "base/check.h"
#include "model/term_table.h"

namespace {

static_assert(!base::kChecks, "compiled without ICHIJI_CHECKS");

TEST(WithoutChecksDeathTest, ARuleIsNotEvaluatedButTheTableIndexStopsTheProgram) {
  int evaluated = 0;
  ICHIJI_CHECK(++evaluated == 0);
  EXPECT_EQ(evaluated, 0);
  model::TermTable t;
  EXPECT_DEATH(static_cast<void>(t.at(model::TermTable::kRows)),
               "ichiji: broken rule: 0 <= row && row < kRows");
  t.termCount = model::TermTable::kRows + 1;
  EXPECT_DEATH(static_cast<void>(t.terms()),
               "ichiji: broken rule: 0 <= termCount && termCount <= kRows");
}

}  // namespace
