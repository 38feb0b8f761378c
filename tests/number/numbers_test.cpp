// Number values and conversions of the console.
#include "number/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace number {
namespace {

// The comparison is ==, under which 0 and -0 are equal, so the rows "-" and "-." leave the sign of
// their zero open. AgreesWithStrtofAndTheDigitsAsWritten compares bits and does pin it.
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
  // Forty nines pass the largest float, about 3.4E+38; thirty-eight of them stay just under 1E+38
  // and so are finite. A lone 1 in the 61st place is far below half the smallest subnormal and
  // rounds to 0.
  EXPECT_TRUE(std::isinf(textValue(std::string(40, '9'))));
  EXPECT_TRUE(std::isinf(textValue("-" + std::string(40, '9'))));
  EXPECT_EQ(textValue("0." + std::string(60, '0') + "1"), 0);
  EXPECT_TRUE(std::isfinite(textValue(std::string(38, '9'))));
  // Below the smallest normal float the value is kept as a subnormal.
  EXPECT_EQ(textValue("0." + std::string(44, '0') + "14013"), 0x1p-149f);
}

// The plain reading of the number at the start of `text`: its characters through strtof,
// and its digits counted as written.
NumberReading plainReading(const std::string& text) {
  size_t pos = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const size_t start = pos;
  // Moves the position it is given past a run of digits, possibly an empty one, so the caller cuts
  // each part out between the old and the new position.
  const auto digitsAt = [&](size_t& p) {
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
  };
  digitsAt(pos);
  const std::string integer = text.substr(start, pos - start);
  std::string fraction;
  // Reading ends at the first character that is neither a digit nor the first point: "1.2.3" gives
  // "1" and "2", and "3.4028235e38" stops at the "e".
  if (pos < text.size() && text[pos] == '.') {
    const size_t point = ++pos;
    digitsAt(pos);
    fraction = text.substr(point, pos - point);
  }
  // The text for strtof is rebuilt without its sign, and a lone "." is taken as 0. Negating
  // afterwards gives "-" and "-0" the value -0, which the bitwise comparison tells from 0. For an
  // empty text, text[0] is the terminating null character, so the sign test needs no guard.
  const std::string number = integer + "." + fraction;
  float value = number == "." ? 0 : std::strtof(number.c_str(), nullptr);
  if (text[0] == '-') value = -value;

  const std::string digits = integer + fraction;
  // Significant digits run from the first nonzero one to the last nonzero one, across the point:
  // "0.10000000" has one. Up to seven are accepted as they are; with more, the text passes if it
  // is a whole number that the float holds exactly.
  const size_t first = digits.find_first_not_of('0');
  bool tooMany = false;
  if (first != std::string::npos && digits.find_last_not_of('0') - first + 1 > 7) {
    // An integer part of zeros alone has no nonzero digit to find; min turns that result into the
    // length, because substr throws for a start past the end.
    const std::string whole =
        integer.substr(std::min(integer.find_first_not_of('0'), integer.size()));
    char exact[64];
    // "%.0f" writes out the whole number the float holds. "16777216" comes back unchanged and
    // passes, while "16777217" was rounded to 16777216, differs from its text and counts as too
    // many digits.
    std::snprintf(exact, sizeof exact, "%.0f", std::fabs(static_cast<double>(value)));
    tooMany = fraction.find_first_not_of('0') != std::string::npos || whole != exact;
  }
  return {value, tooMany};
}

// Number texts of every shape the parser collects: signs, leading and trailing zeros, one
// point or two, short and long digit runs, the edges of single precision.
std::vector<std::string> numberTexts() {
  // The long entries sit on rounding edges. The one ending in 925440 is the largest float; those
  // ending in 568447 and 568448 are just below and exactly at the midpoint where rounding goes to
  // infinity. The two starting 1.00000005960464477539 lie on either side of the midpoint between 1
  // and the next float, and 8388608.5 and 8388609.5 are ties that go to the even neighbour.
  std::vector<std::string> texts = {"",
                                    "+",
                                    "-",
                                    ".",
                                    "-.",
                                    "0",
                                    "-0",
                                    "00",
                                    "0.0",
                                    "5.",
                                    ".5",
                                    "1.2.3",
                                    "1..2",
                                    "16777216",
                                    "16777217",
                                    "16777218",
                                    "33554436",
                                    "33554437",
                                    "123456789",
                                    "1234567.5",
                                    "0.1",
                                    "0.10000000",
                                    "3.4028235e38",
                                    "340282346638528859811704183484516925440",
                                    "340282356779733661637539395458142568447",
                                    "340282356779733661637539395458142568448",
                                    "999999999999999999",
                                    "1000000000000000000",
                                    "9999999999999999999",
                                    "18446744073709551617",
                                    "0.00000000001",
                                    "0.0000000000000000000000000000000000000000000014013",
                                    "1.00000005960464477539",
                                    "1.0000000596046447753906250000001",
                                    "8388608.5",
                                    "8388609.5"};
  // Seven digits and eight, where the one-loop reading of short numbers ends.
  for (const char* t : {"9999999", "99999999", "999999.9", ".9999999", "9999999.", "0000000",
                        "00000001", "0.000001", "0.0000001", "1234567.", "1234567.0"}) {
    texts.push_back(t);
  }
  const std::string kChars = "0123456789.";
  // Every text of up to four characters over a few of them.
  std::vector<std::string> shortTexts = {""};
  // Each round extends the texts of the previous length by one character, giving 5, 25, 125 and
  // 625 texts, those with several points included.
  for (int length = 1; length <= 4; ++length) {
    std::vector<std::string> longer;
    for (const std::string& t : shortTexts) {
      for (const char ch : std::string("0159.")) longer.push_back(t + ch);
    }
    for (const std::string& t : longer) texts.push_back(t);
    shortTexts = longer;
  }
  std::mt19937 random(17);
  // The upper end is included: upTo(3) gives 0 to 3, so a test for 0 holds about one time in four.
  const auto upTo = [&](int n) { return static_cast<int>(random() % (n + 1)); };
  const auto digits = [&](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + random() % 10);
    return d;
  };
  // One text in four may have up to 45 integer digits, enough to pass the largest float, and one
  // in five may have up to 30 after the point.
  for (int i = 0; i < 100000; ++i) {
    std::string t =
        std::string(upTo(3) == 0 ? upTo(3) : 0, '0') + digits(upTo(i % 4 == 0 ? 45 : 9));
    if (upTo(3) != 0) t += "." + digits(upTo(i % 5 == 0 ? 30 : 8));
    // Zeros at the end scale a text without a point but add nothing to one with a fraction. The
    // point appended next is a second one, or the first if the text had none.
    if (upTo(4) == 0) t += std::string(upTo(12), '0');
    if (upTo(9) == 0) t += "." + digits(2);
    texts.push_back(t);
  }
  return texts;
}

TEST(ReadNumber, AgreesWithStrtofAndTheDigitsAsWritten) {
  for (const std::string& digits : numberTexts()) {
    // Some texts carry a sign already, so doubled signs arise too: "--0" stops at its second sign
    // and reads like "-".
    for (const char* sign : {"", "+", "-"}) {
      const std::string text = sign + digits;
      const NumberReading read = readNumber(text);
      const NumberReading plain = plainReading(text);
      // Comparing bits rather than values tells -0 from 0.
      ASSERT_EQ(std::bit_cast<uint32_t>(read.value), std::bit_cast<uint32_t>(plain.value))
          << text << ": " << read.value << " for " << plain.value;
      // For an infinite value plainReading would compare the digits with the printed word for
      // infinity, so its digit flag means nothing there and is left out.
      if (std::isfinite(plain.value)) {
        ASSERT_EQ(read.tooManyDigits, plain.tooManyDigits) << text;
      }
      ASSERT_EQ(std::bit_cast<uint32_t>(textValue(text)), std::bit_cast<uint32_t>(read.value))
          << text;
    }
  }
}

TEST(WholeNumber, RoundsHalvesAwayFromZeroWithin64Bits) {
  // The 64-bit range is not symmetric: -2^63 fits, while 2^63 is already one too many. The largest
  // float below 2^63 is 24 one bits shifted up by 39, hence the 0xFFFFFF.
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
    // No row expects -99, so a call that returns true without setting the result fails the
    // comparison below.
    int64_t whole = -99;
    ASSERT_TRUE(wholeNumber(c.value, whole)) << c.value;
    EXPECT_EQ(whole, c.whole) << c.value;
  }
  int64_t whole;
  // The first float below -2^63 is among these, as is NaN, for which every ordered comparison is
  // false, so that range checks have to be phrased to refuse it.
  for (const float beyond :
       {0x1p63f, 1e19f, -0x1.000002p63f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(wholeNumber(beyond, whole)) << beyond;
  }
}

// isWhole decides without floor: the same as comparing with the integer part, over random
// bit patterns, every exponent's first floats and the edges of the 32-bit conversion.
TEST(IsWhole, IsWhetherTheValueEqualsItsIntegerPart) {
  // From 2^23 on a float has no fraction bits; its neighbour toward 0 is 8388607.5. Of the 32-bit
  // edges, -2^31 still fits an int32_t and 2^31 does not.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::denorm_min(),
                               0x1p23f,
                               -0x1p23f,
                               std::nextafter(0x1p23f, 0.0f),
                               std::nextafter(-0x1p23f, 0.0f),
                               0x1p31f,
                               -0x1p31f,
                               0.5f,
                               -0.5f,
                               -1.0f};
  std::mt19937 random(5);
  for (int i = 0; i < 1000000; ++i)
    values.push_back(std::bit_cast<float>(static_cast<uint32_t>(random())));
  // Steps through the bit patterns from 0 up to infinity's, eight evenly spaced starts per
  // exponent with four adjacent floats at each: 0x3F800000 is 1, the next pattern is 1 + 2^-23,
  // and the next start is 1.125.
  for (uint32_t bits = 0; bits < 0x7F800000; bits += 0x00100000) {
    for (uint32_t low = 0; low < 4; ++low) {
      values.push_back(std::bit_cast<float>(bits + low));
      values.push_back(-std::bit_cast<float>(bits + low));
    }
  }
  for (const float v : values) {
    // The infinities equal their own floor and so count as whole; NaN equals nothing, itself
    // included, and does not. The bits are printed because they identify a NaN as well.
    ASSERT_EQ(isWhole(v), v == std::floor(v)) << std::bit_cast<uint32_t>(v);
  }
}

TEST(Conversions, IntegerPartSignRemainderAndOverflow) {
  EXPECT_EQ(integerPart(2.7f), 2);
  // Rounds down, not toward zero, which would give -2.
  EXPECT_EQ(integerPart(-2.5f), -3);
  EXPECT_EQ(sign(-3), -1);
  EXPECT_EQ(sign(0), 0);
  EXPECT_EQ(sign(0.5f), 1);
  EXPECT_EQ(remainder(7, 3), 1);
  EXPECT_THROW(remainder(7, 0), ZeroDivisorError);
  // Doubling the largest float gives infinity, which checked turns into an exception; a finite
  // value comes back unchanged.
  EXPECT_THROW(checked(std::numeric_limits<float>::max() * 2), OverflowError);
  EXPECT_EQ(checked(3), 3);
}

}  // namespace
}  // namespace number
