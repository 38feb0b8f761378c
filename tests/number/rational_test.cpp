// Exact fractions: lowest terms after every operation, exact ordering, and overflow refused
// rather than wrapped.
#include "number/rational.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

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

// Results that pass 64 bits, from operands that fit it: the 64-bit path hands them on whole.
TEST(Rational, KeepsResultsPast64BitsExact) {
  const Rational max(INT64_MAX);
  const Rational min(INT64_MIN);
  struct Case {
    Rational value;
    const char* text;
  } cases[] = {
      {max + max, "18446744073709551614"},
      {min + min, "-18446744073709551616"},
      {min * min, "85070591730234615865843651857942052864"},
      {min * max, "-85070591730234615856620279821087277056"},
      {-min, "9223372036854775808"},
      {Rational::fraction(INT64_MIN, -1), "9223372036854775808"},
      {Rational::fraction(3, INT64_MIN), "-3/9223372036854775808"},
      {Rational(1) / max + Rational(1) / (max - 1),
       "18446744073709551613/85070591730234615838173535747377725442"},
      {Rational::fraction(INT64_MAX, 2) * Rational::fraction(INT64_MAX - 2, 3),
       "85070591730234615828950163710522949635/6"},
      {min / Rational::fraction(-1, 2), "18446744073709551616"},
  };
  for (const Case& c : cases) EXPECT_EQ(toString(c.value), c.text);
  EXPECT_GT(max * max, min * max);
  EXPECT_LT(Rational(1) / min, Rational(1) / max);
}

}  // namespace

namespace {

// What an operation gives: the value, or nothing for OverflowError.
std::optional<Rational> outcome(const std::function<Rational()>& operation) {
  try {
    return operation();
  } catch (const OverflowError&) {
    return std::nullopt;
  }
}

std::string shown(const std::optional<Rational>& value) {
  return value ? toString(*value) : "overflow";
}

// A numerator or denominator: 64-bit limits and their neighbours, values past 64 bits,
// small values and random ones of every width, with either sign.
Int128 randomPart(std::mt19937_64& random) {
  const uint64_t pick = random() % 4;
  Int128 part;
  if (pick == 0) {
    // 2^61 to 2^64 or 10^30, less one, itself or one more: INT64_MAX and INT64_MIN among them.
    const Int128 base = random() % 5 == 0 ? kPowersOfTen[30] : Int128{1} << (61 + random() % 4);
    part = base + static_cast<Int128>(random() % 3) - 1;
  } else if (pick == 1) {
    part = static_cast<Int128>(random() % 100);
  } else {
    part = static_cast<Int128>(random() >> (random() % 64));
  }
  return random() % 2 ? -part : part;
}

// The 64-bit paths of fraction(), +, -, *, / and <=> against the 128-bit ones, with parts
// on either side of the 64-bit limits and sums and products that pass them.
TEST(Rational, The64BitPathGivesThe128BitResults) {
  std::mt19937_64 random(20270104);
  for (int i = 0; i < 200000; ++i) {
    const Int128 parts[] = {randomPart(random), randomPart(random), randomPart(random),
                            randomPart(random)};
    // Whole numbers, which take a shorter path, in one pair of six.
    const Int128 aDen = parts[1] == 0 || i % 3 == 0 ? 1 : parts[1];
    const Int128 bDen = parts[3] == 0 || i % 2 == 0 ? 1 : parts[3];
    ASSERT_EQ(shown(outcome([&] { return Rational::fraction(parts[0], aDen); })),
              shown(outcome([&] { return Rational::fractionAny(parts[0], aDen); })))
        << toString(parts[0]) << "/" << toString(aDen);
    const Rational a = Rational::fractionAny(parts[0], aDen);
    const Rational b = Rational::fractionAny(parts[2], bDen);
    const std::string pair = toString(a) + " and " + toString(b);
    ASSERT_EQ(shown(outcome([&] { return a + b; })), shown(outcome([&] { return addAny(a, b); })))
        << pair;
    ASSERT_EQ(shown(outcome([&] { return a - b; })), shown(outcome([&] { return addAny(a, -b); })))
        << pair;
    ASSERT_EQ(shown(outcome([&] { return a * b; })),
              shown(outcome([&] { return multiplyAny(a, b); })))
        << pair;
    if (!b.isZero()) {
      ASSERT_EQ(
          shown(outcome([&] { return a / b; })),
          shown(outcome([&] { return multiplyAny(a, Rational::fractionAny(b.den(), b.num())); })))
          << pair;
    }
    std::optional<std::strong_ordering> fast;
    std::optional<std::strong_ordering> plain;
    try {
      fast = a <=> b;
    } catch (const OverflowError&) {
    }
    try {
      plain = compareAny(a, b);
    } catch (const OverflowError&) {
    }
    ASSERT_EQ(fast, plain) << pair;
  }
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
