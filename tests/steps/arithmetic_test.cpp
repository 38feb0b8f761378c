// The steps' arithmetic: operands taken as the decimals their texts show, results rounded
// to single precision, and the exact tests on those decimals.
#include "steps/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "number/number_text.h"
#include "number/numbers.h"

namespace steps {
namespace {

std::string label(float a, float b) {
  return number::decimalText(a) + " " + number::decimalText(b);
}

TEST(OperandValue, ADecimalTextThatReadsBackCountsElseTheValueItself) {
  const struct {
    float value;
    double operand;
  } kCases[] = {
      {0.1f, 0.1},
      {1.3f, 1.3},
      {-0.8f, -0.8},
      {0.3333333f, 0.3333333},
      // 1/3 in single precision is not the float of its text 0.3333333.
      {1.0f / 3, static_cast<double>(1.0f / 3)},
      {3.051758e-05f, 3.051758e-05},  // the exponent form of the text
      {7, 7},
      {-12, -12},
      {16777216, 16777216},
      // Its text 100000.2 is another float: the value counts as it is.
      {100000.25f, 100000.25},
      // Binary noise whose text is the clean 0.5 is not taken for 0.5.
      {std::nextafter(0.5f, 0.0f), static_cast<double>(std::nextafter(0.5f, 0.0f))},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(operandValue(c.value), c.operand) << number::decimalText(c.value);
  }
}

// The operand of a value that is not whole is read from its digits without the C library
// where one rounding gives it; the C library reading the text gives the same, over every
// exponent, random bit patterns and the neighbours of short decimals.
TEST(OperandValue, IsWhatTheCLibraryReadsFromTheText) {
  const auto expected = [](float v) {
    if (number::isWhole(v)) return static_cast<double>(v);
    const std::string text = number::decimalText(std::fabs(v));
    if (std::strtof(text.c_str(), nullptr) != std::fabs(v)) return static_cast<double>(v);
    const double d = std::strtod(text.c_str(), nullptr);
    return v < 0 ? -d : d;
  };
  std::vector<float> values;
  std::mt19937 random(17);
  for (int i = 0; i < 400000; ++i) {
    const uint32_t bits = static_cast<uint32_t>(random());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  for (int i = 0; i < 100000; ++i) {
    // Short decimals such as 12.5 or 0.0375 and the floats on both sides of them.
    const float v = static_cast<float>(random() % 100000) /
                    static_cast<float>(std::pow(10.0, static_cast<double>(random() % 12)));
    for (const float w : {v, std::nextafter(v, 0.0f), std::nextafter(v, 1e30f)}) {
      values.push_back(w);
      values.push_back(-w);
    }
  }
  for (int exponent = -149; exponent <= 127; ++exponent) {
    const float v = std::ldexp(1.3f, exponent);
    if (std::isfinite(v)) values.push_back(v);
  }
  for (const float v : values) {
    ASSERT_EQ(operandValue(v), expected(v)) << number::decimalText(v);
  }
}

TEST(Operations, GiveTheDecimalResultWherePlainSinglePrecisionDoesNot) {
  enum Op { kAdd, kMultiply, kDivide };
  const struct {
    Op op;
    float a, b, result;
  } kCases[] = {
      {kAdd, 1.3f, -0.8f, 0.5f},           // single precision: 0.49999994
      {kMultiply, 0.9f, 3.6f, 3.24f},      // 3.2399998
      {kDivide, 3.24f, 3.6f, 0.9f},        // 0.90000004
      {kMultiply, 0.4f, 0.3f, 0.12f},      // 0.120000005
      {kDivide, 0.84f, 0.7f, 1.2f},        // 1.1999999
      {kAdd, 100000.25f, -0.25f, 100000},  // 100000.25 counts at its value
      {kAdd, 0.1f, 0.2f, 0.3f},
      {kMultiply, 2600.5f, 10, 26005},
      {kDivide, 100000, 7, 100000.0f / 7},  // whole operands: as single precision divides
      {kMultiply, 3, -0.0f, -0.0f},
  };
  for (const auto& c : kCases) {
    const float r = c.op == kAdd        ? add(c.a, c.b)
                    : c.op == kMultiply ? multiply(c.a, c.b)
                                        : divide(c.a, c.b);
    EXPECT_EQ(r, c.result) << c.op << ": " << label(c.a, c.b);
    EXPECT_EQ(std::signbit(r), std::signbit(c.result)) << c.op << ": " << label(c.a, c.b);
  }
  EXPECT_THROW(multiply(1e30f, 1e10f), number::OverflowError);
  EXPECT_THROW(add(3e38f, 3e38f), number::OverflowError);
  EXPECT_THROW(divide(1e30f, 1e-30f), number::OverflowError);
  EXPECT_EQ(multiply(3.4028234e38f, 1), 3.4028234e38f);
}

TEST(ExactDecimal, MantissaPrimeToTenWithPowersOfTwoAndFive) {
  const struct {
    float value;
    bool negative;
    uint64_t mantissa;
    int twos, fives;
  } kCases[] = {
      {0, false, 0, 0, 0},
      {0.1f, false, 1, -1, -1},
      {-6.85f, true, 137, -2, -1},         // 685/100
      {100000.25f, false, 400001, -2, 0},  // binary value, not the text 100000.2
      {40, false, 1, 3, 1},
      {0.3333333f, false, 3333333, -7, -7},
      {1.0f / 3, false, 11184811, -25, 0},
      {std::nextafter(0.5f, 0.0f), false, 3355443, -25, 1},  // 16777215 / 2^25
  };
  for (const auto& c : kCases) {
    const ExactDecimal e = exactDecimal(c.value);
    EXPECT_EQ(e.negative, c.negative) << c.value;
    EXPECT_EQ(e.mantissa, c.mantissa) << c.value;
    EXPECT_EQ(e.twos, c.twos) << c.value;
    EXPECT_EQ(e.fives, c.fives) << c.value;
  }
  EXPECT_THROW(exactDecimal(INFINITY), number::OverflowError);
}

TEST(QuotientHasPlaces, ExactOnTheDecimals) {
  const struct {
    float num, den;
    int places;
    bool expected;
  } kCases[] = {
      {6.85f, 10, 4, true},  // 0.685, though 6.85f / 10 in binary is not
      {6.85f, 10, 2, false},
      {0.5f, 5, 4, true},
      {2600.5f, 3, 4, false},
      {1, 4, 4, true},
      {1, 4, 0, false},
      {1, 1.6f, 4, true},  // 0.625
      {0.0001f, 1, 4, true},
      {0.00001f, 1, 4, false},
      {-6.85f, 10, 4, true},
      {25165840, 3, 0, false},  // its single-precision quotient is the whole 8388613
      {25165842, 3, 0, true},
      {0.9f, 0.3f, 0, true},
      {3.6f, 1.2f, 0, true},
      {1.2f, 3.6f, 0, false},
      {1, 0.5f, 0, true},
      {1, 0.3f, 4, false},
      {200000.5f, 100000.25f, 0, true},
      {0, 7, 0, true},
      {1, 0, 4, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(quotientHasPlaces(c.num, c.den, c.places), c.expected)
        << label(c.num, c.den) << " places " << c.places;
  }
  EXPECT_TRUE(isMultipleOf(3.6f, 1.2f));
  EXPECT_FALSE(isMultipleOf(1.2f, 3.6f));
}

TEST(WholeInteger, AsIsWholeAndWholeNumberTogether) {
  const float kValues[] = {
      0,       -0.0f,    0.5f,           -0.5f,     1,           -1,
      1.5f,    -2.5f,    8388607.5f,     0x1p23f,   16777218.0f, 1e-45f,
      0x1p62f, -0x1p62f, 0x1.fffffep62f, 0x1p63f,   -0x1p63f,    -0x1.000002p63f,
      1e20f,   -1e20f,   INFINITY,       -INFINITY, NAN};
  for (const float v : kValues) {
    int64_t expected = 0;
    const bool whole = number::isWhole(v) && number::wholeNumber(v, expected);
    int64_t result = 0;
    EXPECT_EQ(wholeInteger(v, result), whole) << v;
    if (whole) {
      EXPECT_EQ(result, expected) << v;
    }
  }
}

// Whole values are tested for a whole quotient by one remainder; the factors of their
// exact decimals must give the same answer.
TEST(QuotientHasPlaces, WholeValuesAgreeWithTheirExactDecimals) {
  const float kValues[] = {0,       -0.0f, 1,        -1,       2,         3,        5,
                           6,       10,    12,       -12,      25,        48,       97,
                           1000,    3000,  16777216, 16777218, 25165840,  25165842, 3e9f,
                           6e9f,    -6e9f, 0x1p61f,  0x1p62f,  -0x1p62f,  0x1p63f,  -0x1p63f,
                           0x1p64f, 1e20f, 3e20f,    -3e20f,   0x1.8p62f, 0x1.8p63f};
  for (const float num : kValues) {
    for (const float den : kValues) {
      const ExactDecimal n = exactDecimal(num);
      const ExactDecimal d = exactDecimal(den);
      const bool exact = d.mantissa != 0 &&
                         (n.mantissa == 0 ||
                          (n.mantissa % d.mantissa == 0 && n.twos >= d.twos && n.fives >= d.fives));
      EXPECT_EQ(quotientHasPlaces(num, den, 0), exact) << label(num, den);
    }
  }
}

TEST(ShortDecimalQuotient, OnlyForDecimalsOfAtMostSevenDigits) {
  const struct {
    float num, den;
    std::optional<float> expected;
  } kCases[] = {
      {3.24f, 3.6f, 0.9f},
      {1.2f, 1.2f, 1},
      {-3.24f, 3.6f, -0.9f},
      {2.2f, 4.4f, 0.5f},
      {0, 1.2f, 0},
      {1234567, 0.5f, 2469134},
      {2, 1.6e-06f, 1250000},
      {1, 1.2f, std::nullopt},  // 0.8333...
      {1, 0.3f, std::nullopt},
      {9999999, 0.5f, std::nullopt},  // 19999998 has eight digits
      {1, 0.0003f, std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(shortDecimalQuotient(c.num, c.den), c.expected) << label(c.num, c.den);
  }
}

TEST(ScaleToWhole, MultipliesBothByTenUntilBothAreWhole) {
  const struct {
    float a, b, outA, outB;
  } kCases[] = {
      {0.3f, 0.1f, 3, 1},
      {2600.5f, 3, 26005, 30},
      {1.5f, 2.25f, 150, 225},
      {0.3333333f, 1, 3333333, 10000000},
      {100000.25f, 1, 10000025, 100},
      {4, 6, 4, 6},
  };
  for (const auto& c : kCases) {
    float a = c.a;
    float b = c.b;
    scaleToWhole(a, b);
    EXPECT_EQ(a, c.outA) << label(c.a, c.b);
    EXPECT_EQ(b, c.outB) << label(c.a, c.b);
  }
  float a = 1e38f;
  float b = 0.5f;
  EXPECT_THROW(scaleToWhole(a, b), number::OverflowError);
}

}  // namespace
}  // namespace steps
