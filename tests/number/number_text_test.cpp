// Number texts: the table of the console's choices, and the fast forms pinned to printf's
// "%.7G" over every exponent, random bit patterns and the edges of each form.
#include "number/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace number {
namespace {

TEST(DecimalText, FollowsTheConsoleChoices) {
  const struct {
    float value;
    const char* text;
  } kCases[] = {
      {7, " 7"},
      {-12, "-12"},
      {0.25f, " 0.25"},
      {1.0f / 3.0f, " 0.3333333"},
      {32768.0f / 3.0f, " 10922.67"},
      {100000.0f / 7.0f, " 14285.71"},
      {10000000, " 1E+07"},
      {-0.0f, " 0"},
      {0, " 0"},
      {0.00001f, " 1E-05"},
      {1234567, " 1234567"},
      {2.5f, " 2.5"},
      {-3.4028235e38f, "-3.402823E+38"},
      {std::numeric_limits<float>::infinity(), " INF"},
  };
  for (const auto& c : kCases) EXPECT_EQ(decimalText(c.value), c.text) << c.value;
}

TEST(ShownDecimal, IsTheDecimalOfTheText) {
  const struct {
    float magnitude;
    ShownDecimal shown;
  } kCases[] = {
      {1.25f, {125, -2}},  {16.7f, {167, -1}},        {1234000, {1234000, 0}},
      {1.5e7f, {15, 6}},   {100000.03f, {100000, 0}},  // the text drops the fraction
      {0.00001f, {1, -5}}, {1.0f / 3, {3333333, -7}}, {std::nanf(""), {0, 0}},
  };
  for (const auto& c : kCases) {
    const ShownDecimal shown = shownDecimal(c.magnitude);
    EXPECT_EQ(shown.digits, c.shown.digits) << c.magnitude;
    EXPECT_EQ(shown.exponent, c.shown.exponent) << c.magnitude;
  }
}

float fromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// What decimalText means: the sign position, then the magnitude as "%.7G" writes it (so a
// negative zero reads " 0" and a NaN takes the blank).
std::string printfText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(std::fabs(value)));
  return (value < 0 ? "-" : " ") + std::string(text);
}

// The decimal a printfText shows: its digits as one number and the power of ten of the last.
ShownDecimal printfDecimal(const std::string& text) {
  ShownDecimal shown{0, 0};
  bool afterPoint = false;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == 'E') {
      shown.exponent += static_cast<int>(std::strtol(text.c_str() + i + 1, nullptr, 10));
      break;
    }
    if (text[i] == '.') {
      afterPoint = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      shown.digits = shown.digits * 10 + static_cast<uint32_t>(text[i] - '0');
      if (afterPoint) --shown.exponent;
    }
  }
  return shown;
}

// Compares writeDecimalText with printfText, and shownDecimal with the decimal that text
// shows; gives up after a few differences.
class Comparison {
 public:
  void check(float value) {
    ++count_;
    char text[kDecimalTextMax];
    const std::string written(text, writeDecimalText(value, text));
    const std::string expected = printfText(value);
    const ShownDecimal shown = shownDecimal(std::fabs(value));
    const ShownDecimal expectedShown = printfDecimal(expected);
    if ((written != expected || shown != expectedShown) && ++failures_ <= 10) {
      uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      ADD_FAILURE() << "bits 0x" << std::hex << bits << ": " << written << " instead of "
                    << expected << std::dec << "; shown " << shown.digits << "e" << shown.exponent
                    << " instead of " << expectedShown.digits << "e" << expectedShown.exponent;
    }
  }
  // The value and `steps` floats on each side of it.
  void around(float value, int steps) {
    check(value);
    float below = value;
    float above = value;
    for (int i = 0; i < steps; ++i) {
      below = std::nextafterf(below, -std::numeric_limits<float>::infinity());
      above = std::nextafterf(above, std::numeric_limits<float>::infinity());
      check(below);
      check(above);
    }
  }
  long count() const { return count_; }

 private:
  long count_ = 0;
  int failures_ = 0;
};

TEST(DecimalText, EqualsPrintfOverAMillionFloats) {
  Comparison c;
  // The edges of the forms, by their bits: zeros, the smallest subnormal and normal, 2^24
  // (from there on every float is whole) and the largest float.
  for (const uint32_t bits : {0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u, 0x00800000u,
                              0x4B800000u, 0x4B7FFFFFu, 0x4B800001u, 0xCB800000u, 0x7F7FFFFFu,
                              0xFF7FFFFFu, 0x7F800000u, 0xFF800000u, 0x7FC00000u}) {
    c.check(fromBits(bits));
  }
  c.check(0.0001f);
  c.check(1e-5f);
  c.around(1e7f, 4);
  // Both sides of every power of ten that a float reaches: there the seven digits of one side
  // often round up to a new leading digit, and the exponent form begins below 1e-4 and at 1e7.
  for (int exponent = -45; exponent <= 38; ++exponent) {
    c.around(std::strtof(("1e" + std::to_string(exponent)).c_str(), nullptr), 40);
  }
  // Every exponent, with the lowest, the highest and some random mantissas, of both signs.
  std::mt19937 random(20260101);
  for (uint32_t exponent = 0; exponent < 256; ++exponent) {
    for (const uint32_t mantissa :
         {0u, 1u, 0x7FFFFFu, 0x400000u, static_cast<uint32_t>(random()) & 0x7FFFFF,
          static_cast<uint32_t>(random()) & 0x7FFFFF}) {
      c.check(fromBits(exponent << 23 | mantissa));
      c.check(fromBits(0x80000000u | exponent << 23 | mantissa));
    }
  }
  // Random bit patterns, and the magnitudes the tutor shows most (1e-4 to 1e7).
  for (int i = 0; i < 500000; ++i) c.check(fromBits(static_cast<uint32_t>(random())));
  std::uniform_real_distribution<float> shown(-1e7f, 1e7f);
  for (int i = 0; i < 300000; ++i) c.check(shown(random));
  for (int i = 0; i < 200000; ++i) c.check(std::ldexp(shown(random), -23 - i % 24));
  // Small whole values and halves, the most common of all.
  for (int i = -20000; i <= 20000; ++i) c.check(static_cast<float>(i) / 2);
  // Tenths, next to the fractions the tutor shows most, and the floats beside them, where the
  // seven digits go on past the first place; then the ends of the one-place form: 0.1, 10^6
  // and the ties of 10^5 to 10^6 that round to an even last digit.
  for (int i = -200000; i <= 200000; i += 7) c.around(static_cast<float>(i) / 10, 2);
  for (const float edge : {0.1f, 0.95f, 9.95f, 99999.95f, 999999.9f, 1e6f, 100000.25f, 100000.75f,
                           999999.25f, 524287.75f}) {
    c.around(edge, 40);
  }
  for (int i = 0; i < 100000; ++i) c.check(std::round(shown(random) / 10) / 10);
  EXPECT_GE(c.count(), 1000000);
}

}  // namespace
}  // namespace number
