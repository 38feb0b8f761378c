// Exact fractions: lowest terms after every operation, exact ordering, and overflow refused
// rather than wrapped.
#include "number/rational.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace number {
namespace {

TEST(Rational, KeepsLowestTermsWithAPositiveDenominator) {
  struct Case {
    Rational value;
    const char* text;
  } cases[] = {
      {Rational::fraction(40000, 60000), "2/3"},
      {Rational::fraction(6, -4), "-3/2"},
      {Rational::fraction(0, -7), "0"},
      {Rational::fraction(12, 3), "4"},
      {Rational::decimal(12345675, -1), "2469135/2"},
      {Rational::decimal(-25, -2), "-1/4"},
      {Rational::decimal(3, 7), "30000000"},
      {Rational(1) / 3 + Rational(1) / 6, "1/2"},
      {Rational::fraction(3, 4) * Rational::fraction(8, 9), "2/3"},
      {Rational::fraction(-91, 30) / Rational::fraction(7, 6), "-13/5"},
      {Rational(2) - Rational::fraction(7, 3), "-1/3"},
      {-Rational::fraction(1, 30), "-1/30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toString(c.value), c.text);
    EXPECT_GT(c.value.den(), 0);
    EXPECT_EQ(gcd(c.value.num(), c.value.den()), c.value.isZero() ? c.value.den() : 1);
  }
}

TEST(Rational, ComparesExactlyWhereDoublesCannotTellApart) {
  const Rational a = Rational::fraction(INT64_MAX, INT64_MAX - 1);
  const Rational b = Rational::fraction(INT64_MAX - 1, INT64_MAX - 2);
  EXPECT_LT(a, b);
  EXPECT_EQ(Rational::fraction(2, 4), Rational::fraction(-3, -6));
  EXPECT_GT(Rational(0), Rational::fraction(-1, 1000000));
}

// A division by 0 stops the program (base/broken_rules_test.cpp).
TEST(Rational, RefusesWhatDoesNotFit) {
  const Rational big = Rational::decimal(1, 37);
  EXPECT_THROW(big * big, OverflowError);
  EXPECT_THROW(Rational::decimal(1, 40), OverflowError);
  EXPECT_EQ(toString(Rational::decimal(-1, 37)), "-1" + std::string(37, '0'));
}

}  // namespace
// The 64-bit fast path of gcd against the 128-bit loop, with values on either side of 2^63.
TEST(Rational, GreatestCommonDivisorsTakeTheFastPathToTheSameValues) {
  std::mt19937_64 random(20270102);
  for (int i = 0; i < 100000; ++i) {
    const int shift = static_cast<int>(random() % 70);
    const Int128 a = static_cast<Int128>(random() >> (shift % 64)) << (shift / 2) * (i % 2);
    const Int128 b = static_cast<Int128>(random() % 100000) * (i % 3 ? a % 1000 + 1 : 1);
    ASSERT_EQ(gcd(a, b), gcdAny(a, b)) << toString(a) << " " << toString(b);
    ASSERT_EQ(gcd(-a, b), gcdAny(a, b)) << toString(a) << " " << toString(b);
  }
  EXPECT_EQ(gcd(0, 0), 0);
  EXPECT_EQ(gcd(Int128{1} << 63, Int128{1} << 62), Int128{1} << 62);
}

}  // namespace number
