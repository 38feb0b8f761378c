// Exact decimals against exact fractions: sums, products, multiples, quotients and the
// approximate quotient, on random decimals of every size the steps form; the fast whole path
// against the general one; and the refusal of what cannot be shown.
#include "number/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "number/number_text.h"
#include "number/rational.h"

namespace number {
namespace {

class RandomDecimals {
 public:
  explicit RandomDecimals(unsigned seed) : random_(seed) {}
  // Mostly small whole numbers, then decimals of one to seven digits and large exponents.
  Decimal next() {
    const int kind = static_cast<int>(random_() % 4);
    const int count = 1 + static_cast<int>(random_() % (kind == 0 ? 3 : kSevenDigits));
    const int64_t digits =
        static_cast<int64_t>(random_() % kPowersOfTen[count]) * (random_() % 3 == 0 ? -1 : 1);
    const int exponent = kind <= 1 ? 0 : static_cast<int>(random_() % 12) - (kind == 2 ? 8 : 2);
    return Decimal::tryExact(digits, exponent).value_or(Decimal(7));
  }
  bool coin() { return random_() % 2 == 0; }

 private:
  std::mt19937_64 random_;
};

// The operation as exact fractions, and whether its result may be a Decimal.
std::optional<Decimal> fromRational(const Rational& r) {
  // A decimal's denominator is a power of ten after reduction to one over 2^a 5^b.
  Int128 den = r.den();
  int twos = 0;
  int fives = 0;
  for (; den % 2 == 0; den /= 2) ++twos;
  for (; den % 5 == 0; den /= 5) ++fives;
  if (den != 1) return std::nullopt;
  const int m = twos > fives ? twos : fives;
  Int128 digits = r.num();
  for (int i = twos; i < m; ++i) digits *= 2;
  for (int i = fives; i < m; ++i) digits *= 5;
  return Decimal::tryExact(digits, -m);
}

TEST(Decimal, SumsAndProductsAreExactOrRefused) {
  RandomDecimals random(20260303);
  int exact = 0;
  for (int i = 0; i < 200000; ++i) {
    const Decimal a = random.next();
    const Decimal b = random.next();
    const bool product = random.coin();
    const Rational r = product ? toRational(a) * toRational(b) : toRational(a) + toRational(b);
    const std::optional<Decimal> expected = fromRational(r);
    if (expected) {
      ++exact;
      ASSERT_EQ(product ? a * b : a + b, *expected) << decimalText(a) << decimalText(b);
    } else {
      ASSERT_THROW(product ? a * b : a + b, OverflowError) << decimalText(a) << decimalText(b);
    }
  }
  EXPECT_GT(exact, 150000);
}

TEST(Decimal, WholeNumbersTakeTheFastPathToTheSameValues) {
  // Products, sums, quotients and multiples of whole numbers of exponent 0 against the
  // same values formed in the general path (through tryExact of the exact 128-bit result).
  std::mt19937_64 random(20260304);
  for (int i = 0; i < 200000; ++i) {
    const int64_t x = static_cast<int64_t>(random() % 1999999) - 999999;
    const int64_t y = static_cast<int64_t>(random() % 1999999) - 999999;
    const Decimal a = Decimal::exact(x, 0);
    const Decimal b = Decimal::exact(y, 0);
    ASSERT_EQ(a * b, Decimal::exact(Int128{x} * y, 0));
    ASSERT_EQ(a + b, Decimal::exact(Int128{x} + y, 0));
    // Quotients and multiples against the path for every value, with divisors that divide
    // and divisors that do not.
    const Decimal divisor = y == 0 ? Decimal(7) : (i % 2 ? b : Decimal::exact(y % 100 + 100, 0));
    const Decimal dividend = i % 3 ? a * divisor : a;
    for (const int most : {kSevenDigits, kMostDigits}) {
      ASSERT_EQ(decimalQuotient(dividend, divisor, most),
                decimalQuotientAny(dividend, divisor, most))
          << decimalText(dividend) << decimalText(divisor);
    }
    ASSERT_EQ(isMultipleOf(dividend, divisor), isMultipleOfAny(dividend, divisor))
        << decimalText(dividend) << decimalText(divisor);
  }
}

TEST(Decimal, AWholeQuotientHasNoMoreDigitsThanThePathForEveryValue) {
  // A large whole dividend may have fewer significant digits than its quotient.
  const struct {
    Decimal num, den;
  } kCases[] = {
      {Decimal::exact(191000019100000000, 0), Decimal(32)},
      {Decimal::exact(-191000019100000000, 0), Decimal(32)},
      {Decimal::exact(999999999999, 0), Decimal(1)},
      {Decimal::exact(100000000000000000, 0), Decimal(8)},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(decimalQuotient(c.num, c.den, kMostDigits),
              decimalQuotientAny(c.num, c.den, kMostDigits))
        << decimalText(c.num);
  }
}

// 10^n as a fraction.
Rational powerOfTen(int n) {
  return n >= 0 ? Rational::fraction(kPowersOfTen[n], 1) : Rational::fraction(1, kPowersOfTen[-n]);
}

// The approximation of q found with exact fractions: the power of ten of its first digit
// counted out, the last digit kept (the units from 10^7 to twenty digits, else the seventh
// digit), and the digits rounded half to even.
Approximation expectedApproximation(const Rational& q) {
  if (q.isZero()) return {};
  const Rational m = q.sign() < 0 ? -q : q;
  int first = 0;
  while (m >= powerOfTen(first + 1)) ++first;
  while (m < powerOfTen(first)) --first;
  const int last = first >= kSevenDigits && first < kLongestPositional ? 0 : first - 6;
  const Rational scaled = m / powerOfTen(last);
  Int128 digits = scaled.num() / scaled.den();
  const Rational twiceRest = (scaled - Rational::fraction(digits, 1)) * Rational(2);
  if (twiceRest > Rational(1) || (twiceRest == Rational(1) && digits % 2 != 0)) ++digits;
  return {.negative = q.sign() < 0, .digits = static_cast<UInt128>(digits), .exponent = last};
}

TEST(Decimal, MultiplesAndQuotientsAreThoseOfTheFractions) {
  RandomDecimals random(20260305);
  for (int i = 0; i < 200000; ++i) {
    const Decimal a = random.next();
    const Decimal b = random.next();
    if (b.isZero()) continue;
    const Rational q = toRational(a) / toRational(b);
    ASSERT_EQ(isMultipleOf(a, b), q.isWhole()) << decimalText(a) << decimalText(b);
    const std::optional<Decimal> expected = fromRational(q);
    const std::optional<Decimal> seven = decimalQuotient(a, b, kSevenDigits);
    if (expected && significantDigits(*expected) <= kSevenDigits) {
      ASSERT_EQ(seven, expected) << decimalText(a) << decimalText(b);
    } else {
      ASSERT_FALSE(seven) << decimalText(a) << decimalText(b);
    }
    ASSERT_EQ(approximateQuotient(a, b), expectedApproximation(q))
        << decimalText(a) << decimalText(b);
  }
}

// The digit count from the bit width against the count by divisions, at every power of
// ten, on either side of it and at every power of two.
TEST(DigitCount, TakesTheFastPathToTheCountOfItsDivisions) {
  std::vector<UInt128> values = {0, ~UInt128{0}};
  for (const Int128 power : kPowersOfTen) {
    for (const Int128 near : {power - 1, power, power + 1}) values.push_back(near);
  }
  for (int bit = 0; bit < 128; ++bit) {
    const UInt128 power = UInt128{1} << bit;
    for (const UInt128 near : {power - 1, power, power + 1}) values.push_back(near);
  }
  for (const UInt128 n : values) {
    ASSERT_EQ(digitCount(n), digitCountAny(n)) << toString(static_cast<Int128>(n >> 1));
  }
  for (size_t n = 0; n < kPowersOfTen.size(); ++n) {
    EXPECT_EQ(digitCount(kPowersOfTen[n]), static_cast<int>(n) + 1);
    EXPECT_EQ(toString(kPowersOfTen[n]), "1" + std::string(n, '0'));
  }
}

TEST(Decimal, RefusesWhatCannotBeShownWithAllItsDigits) {
  EXPECT_TRUE(Decimal::tryExact(999999999999, 0));
  EXPECT_FALSE(Decimal::tryExact(1234567890123, 0));  // thirteen digits
  // A positional text of at most twenty characters, whatever the count of digits.
  EXPECT_TRUE(Decimal::tryExact(1, 19));
  EXPECT_FALSE(Decimal::tryExact(1, 20));
  EXPECT_TRUE(Decimal::tryExact(1, -18));  // 0.000000000000000001
  EXPECT_FALSE(Decimal::tryExact(1, -19));
  EXPECT_TRUE(Decimal::tryExact(12345678, -18));   // 0.000000000012345678
  EXPECT_FALSE(Decimal::tryExact(12345678, -19));  // a positional text of 21 characters
  EXPECT_THROW(Decimal(1234567) * Decimal(1234567), OverflowError);
  EXPECT_THROW(Decimal::exact(1, 19) + Decimal(1), OverflowError);
  EXPECT_THROW(Decimal::exact(1, 10) * Decimal::exact(1, 10), OverflowError);
  // One form for each value: whole numbers below 10^18 have the exponent 0.
  EXPECT_EQ(Decimal::exact(5, 3), Decimal(5000));
  EXPECT_EQ(Decimal::exact(150, -2), 1.5_dec);
  EXPECT_TRUE(Decimal::exact(1, 19).isWhole());
  EXPECT_FALSE((0.5_dec).isWhole());
}

}  // namespace
}  // namespace number
