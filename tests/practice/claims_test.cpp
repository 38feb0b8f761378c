// The claim reader against messages whose claims are known: each false one is caught,
// and a true one of each form passes (the mistake table's messages are read back in
// mistakes_test.cpp, the generated refusals in generated_test.cpp).
#include <gtest/gtest.h>

#include "claims_fixture.h"

namespace {

struct Case {
  const char* before;
  const char* line;
  const char* message;
};

TEST(Claims, FalseOnesAreCaught) {
  const Case kFalse[] = {
      // Results that are not the value of what they state.
      {"(x+1)/2=(x-3)/3", "3x+1=2x-3", "✕ 計算を見直しましょう。6×(-1) は 6 です"},
      {"-3(x-2)=7-(x+2)", "-3x+2=7-x-2", "✕ 計算を見直しましょう。(-3)×(-2) は -6 です"},
      {"3x=12-5", "3x=6", "✕ 計算を見直しましょう。12-5 は 8 です"},
      // Operands no line has as typed.
      {"(3x-1)/4=(x+1)/2", "3x-1=2x+1", "✕ 計算を見直しましょう。4×0.5 は 2 です"},
      {"x/2+1=4", "3x/2=4", "✕ 0.5ｘ と +1 はまとめられません"},
      // A term named that did not move, or moved the other way.
      {"12=x+5", "12+5=x", "✕ +12 を移項するときは符号を変えます（+12 → -12）"},
      {"x+5=12", "x=12+5", "✕ +5 を移項するときは符号を変えます（+5 → +5）"},
      {"3x+4=10", "3x=10", "✕ +3 が消えています"},
      // Numbers that are not the step's.
      {"x/3+2=5", "x+2=15",
       "✕ 両辺を 6 倍するときは、すべての項に 6 をかけます（+2 にもかけます）"},
      {"4x=12", "x=4/12", "✕ 両辺をｘの係数 3 で割ります（12÷3）"},
      {"2(x-2)=x+3", "2x-2=x+3", "✕ かっこの中のすべての項に 3 をかけます（-2 にもかけます）"},
      {"(x+1)/2=(x-3)/3", "3x+1=2x-3",
       "✕ 分子の ｘ+1 はひとまとまりです。(ｘ+1)/2 に 6 をかけると 3(ｘ+1) = 3ｘ+1"},
      {"(x+1)/2=(x-3)/3", "3x+1=2x-3",
       "✕ 分子の ｘ+1 はひとまとまりです。(ｘ+1)/2 に 6 をかけると 2(ｘ+1) = 2ｘ+2"},
      {"x=1", "x=2", "✕ 何かがちがいます"},
  };
  for (const Case& c : kFalse) {
    EXPECT_NE(claims::falseClaim(c.before, c.line, c.message), "") << c.message;
  }
}

TEST(Claims, TrueOnesPass) {
  const Case kTrue[] = {
      {"-3(x-2)=7-(x+2)", "-3x+2=7-x-2", "✕ 計算を見直しましょう。(-3)×(-2) は +6 です"},
      {"12=x+5", "12+5=x", "✕ +5 を移項するときは符号を変えます（+5 → -5）"},
      {"x-(x-2)/3=2", "3x-x-2=6",
       "✕ 分子の ｘ-2 はひとまとまりです。-(ｘ-2)/3 に 3 をかけると -(ｘ-2) = -ｘ+2"},
      {"x+5=12", "x-5=12", "✕ 前の式と解が変わっています"},
  };
  for (const Case& c : kTrue) {
    EXPECT_EQ(claims::falseClaim(c.before, c.line, c.message), "") << c.message;
  }
}

}  // namespace
