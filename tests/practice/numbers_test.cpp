// Numbers in practice mode's messages: each written by the number layer with every digit
// (up to twelve significant ones, positionally), a fraction where the value has no such
// decimal, and a message that could state a value only approximately not printed.
#include <gtest/gtest.h>

#include <string>

#include "claims_fixture.h"
#include "practice_fixture.h"

namespace {

using testing_support::verdictOf;

TEST(MessageNumbers, EveryDigitFractionsAndNoApproximation) {
  const struct {
    const char* equation;
    const char* line;
    const char* message;
  } kCases[] = {
      // Sums of typed numbers, up to twelve significant digits, either sign.
      {"3x=123456.7+0.12345", "3x=5",
       "✕ 計算を見直しましょう。123456.7+0.12345 は 123456.82345 です"},
      {"3x=1234567+0.12345", "3x=5",
       "✕ 計算を見直しましょう。1234567+0.12345 は 1234567.12345 です"},
      {"3x=-0.0012-4.5", "3x=5", "✕ 計算を見直しましょう。-0.0012-4.5 は -4.5012 です"},
      // Fourteen digits: neither the decimal nor the fraction fits, so no 計算 message.
      {"3x=-0.0012345-1234567", "3x=5", "✕ 前の式と解が変わっています"},
      // Fractions, as fractions; a quotient of places a four-place writer cut short.
      {"3x=1/3+1/7", "3x=2/10", "✕ 計算を見直しましょう。1/3+1/7 は 10/21 です"},
      {"2x=1/3", "x=1/3", "✕ 計算を見直しましょう。(1/3)÷2 は 1/6 です"},
      {"32x=1", "x=0.5", "✕ 計算を見直しましょう。1÷32 は 0.03125 です"},
      // Typed numbers of seven digits, as typed.
      {"0.1234567x=2", "x=0.1234567/2", "✕ 両辺をｘの係数 0.1234567 で割ります（2÷0.1234567）"},
      {"x+0.0123456=1", "x=1+0.0123456",
       "✕ +0.0123456 を移項するときは符号を変えます（+0.0123456 → -0.0123456）"},
      {"-0.000123x=1.5", "x=500000/41", "✕ -0.000123 で割ると符号が変わります（1.5÷(-0.000123)）"},
      {"-1.5(x-2)=6", "-1.5x-3=6", "✕ 符号を見直しましょう。(-1.5)×(-2) は +3 です"},
      {"0.25(x+4)=3", "0.25x+4=3", "✕ かっこの中のすべての項に 0.25 をかけます（+4 にもかけます）"},
      {"x/4+0.5=2", "x+0.5=8",
       "✕ 両辺を 4 倍するときは、すべての項に 4 をかけます（+0.5 にもかけます）"},
  };
  for (const auto& c : kCases) {
    const std::string got = verdictOf(c.equation, c.line).text;
    EXPECT_EQ(got, c.message) << c.equation << " -> " << c.line;
    EXPECT_EQ(claims::falseClaim(c.equation, c.line, got), "");
  }
}

}  // namespace
