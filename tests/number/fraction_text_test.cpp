// The exact value texts: every decimal of up to kMostDigits significant digits with every
// digit, positionally, against this test's own writer; fractions past that; "約" past both.
#include "number/fraction_text.h"

#include <gtest/gtest.h>

#include <string>

#include "number/decimal.h"

namespace number {
namespace {

// digits / 10^places written by hand: "-0.00123", "1234.5".
std::string positional(bool negative, const std::string& digits, int places) {
  std::string text = digits;
  if (places > 0) {
    if (static_cast<int>(text.size()) <= places) {
      text.insert(0, static_cast<size_t>(places + 1) - text.size(), '0');
    }
    text.insert(text.size() - static_cast<size_t>(places), ".");
  }
  return negative ? "-" + text : text;
}

TEST(ExactText, EveryDecimalOfUpToTwelveDigitsWithEachDigit) {
  int checked = 0;
  for (int places = 0; places <= 12; ++places) {
    for (int count = 1; count <= 12; ++count) {
      // count significant digits "1234..." ending in a nonzero digit.
      std::string digits;
      for (int i = 0; i < count; ++i) digits += static_cast<char>('1' + i % 9);
      Int128 n = 0;
      for (const char c : digits) n = n * 10 + (c - '0');
      // The first digit's power of ten; the seven-digit form takes an exponent outside
      // -4..6 (the number text's own rule), which this table leaves to that writer's tests.
      const int first = count - 1 - places;
      if (count <= kSevenDigits && (first < -4 || first > 6)) continue;
      for (const bool negative : {false, true}) {
        const Rational v = Rational::fraction(negative ? -n : n, kPowersOfTen[places]);
        EXPECT_EQ(exactText(v), positional(negative, digits, places)) << digits << " " << places;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 200);
}

TEST(ExactText, FractionsAndTheRest) {
  const struct {
    Rational value;
    const char* text;
  } kCases[] = {
      {Rational(0), "0"},
      {Rational(-7), "-7"},
      {Rational::fraction(1, 32), "0.03125"},
      {Rational::fraction(1, 3), "1/3"},
      {Rational::fraction(-5, 6), "-5/6"},
      {Rational::fraction(1234567, 7654321), "1234567/7654321"},
      {Rational::fraction(123456789012, 7), "123456789012/7"},
      // Thirteen significant digits or more, where the fraction is too long too: "約".
      {Rational::fraction(1234567890123, 10000), "約123456789.012"},
      {Rational::fraction(10000000000001, 3), "約3333333333330"},
      {Rational::fraction(-20000000000001, 3000), "約-6666666666.67"},
      {Rational::fraction(1234567890123, 7), "約176366841446"},
  };
  for (const auto& c : kCases) EXPECT_EQ(exactText(c.value), c.text) << c.text;
  // Found by fuzzing: twelve digits far from the point, longer than the number text's
  // longest positional text, are written in its seven-digit form, not past its buffer.
  const Rational far = Rational::fraction(123456789012, 1) * Rational::decimal(1, 20);
  EXPECT_TRUE(exactText(far).starts_with("約")) << exactText(far);
  EXPECT_TRUE(exactText(Rational(1) / far).starts_with("約")) << exactText(Rational(1) / far);
  // ... and a value whose denominator fills 128 bits ends.
  const Rational tiny = Rational::fraction(1, number::kPowersOfTen[38] + 1);
  EXPECT_EQ(exactText(tiny), "約0");
  EXPECT_EQ(fractionText(Rational::fraction(-5, 6)), "-5/6");
  EXPECT_EQ(fractionText(Rational(12)), "12");
}

}  // namespace
}  // namespace number
