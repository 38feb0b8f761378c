// Number values and conversions of the console.
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace console {
namespace {

// Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and
// "12abc" gives 12. With no digit at all the value is 0.
TEST(TextValue, ReadsTheNumberAtTheStart) {
  const struct {
    const char* text;
    float value;
  } kCases[] = {
      {"", 0},         {"+", 0},        {"-", 0},      {".", 0},  {"7", 7},
      {"-2.5", -2.5f}, {"+3", 3},       {".5", 0.5f},  {"5.", 5}, {"00", 0},
      {"0.0", 0},      {"1.2.3", 1.2f}, {"12abc", 12}, {"-.", 0}, {"007", 7},
  };
  for (const auto& c : kCases) EXPECT_EQ(textValue(c.text), c.value) << c.text;
}

TEST(TextValue, DigitsBeyondSinglePrecisionAreNotFinite) {
  // Forty nines are about 1e40, above the largest float of about 3.4e38; the 38 nines below, about
  // 1e38, still fit.
  EXPECT_TRUE(std::isinf(textValue(std::string(40, '9'))));
  EXPECT_TRUE(std::isinf(textValue("-" + std::string(40, '9'))));
  // This is 1e-61, far under the smallest subnormal of about 1.4e-45, so it becomes 0 and not an
  // error.
  EXPECT_EQ(textValue("0." + std::string(60, '0') + "1"), 0);
  EXPECT_TRUE(std::isfinite(textValue(std::string(38, '9'))));
  // Below the smallest normal float the value is kept as a subnormal.
  EXPECT_EQ(textValue("0." + std::string(44, '0') + "14013"), 0x1p-149f);
}

TEST(WholeNumber, RoundsHalvesAwayFromZeroWithin64Bits) {
  const struct {
    float value;
    int64_t whole;
  } kCases[] = {
      {0.4f, 0},
      {0.5f, 1},
      {1.2f, 1},
      {2.4f, 2},
      {2.5f, 3},
      {-2.5f, -3},
      {7, 7},
      // From 2^62 on, where the float is whole already, up to the ends of the 64 bits.
      {0x1p62f, int64_t{1} << 62},
      {0x1.fffffep62f, int64_t{0xFFFFFF} << 39},
      {-0x1.fffffep62f, -(int64_t{0xFFFFFF} << 39)},
      {-0x1p63f, std::numeric_limits<int64_t>::min()},
  };
  for (const auto& c : kCases) {
    // No case expects -99, so a result left unwritten shows up.
    int64_t whole = -99;
    ASSERT_TRUE(wholeNumber(c.value, whole)) << c.value;
    EXPECT_EQ(whole, c.whole) << c.value;
  }
  int64_t whole;
  // 2^63 is one more than the largest int64_t, while -2^63 fits, so the negative side starts at
  // the next float below it.
  for (const float beyond :
       {0x1p63f, 1e19f, -0x1.000002p63f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(wholeNumber(beyond, whole)) << beyond;
  }
}

TEST(Conversions, IntegerPartSignRemainderAndOverflow) {
  EXPECT_EQ(integerPart(2.7f), 2);
  // Rounds down and not toward zero, which only a negative value shows: -2.5 gives -3.
  EXPECT_EQ(integerPart(-2.5f), -3);
  EXPECT_EQ(sign(-3), -1);
  EXPECT_EQ(sign(0), 0);
  EXPECT_EQ(sign(0.5f), 1);
  EXPECT_EQ(remainder(7, 3), 1);
  EXPECT_THROW(remainder(7, 0), ZeroDivisorError);
  // Doubling the largest float gives infinity, which checked turns into an exception.
  EXPECT_THROW(checked(std::numeric_limits<float>::max() * 2), OverflowError);
  EXPECT_EQ(checked(3), 3);
}

}  // namespace
}  // namespace console
