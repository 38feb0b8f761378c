// Number texts and typed numbers: the table of the console's choices, the writer pinned to
// printf's "%.7G" where that writes a number positionally, every text read back exactly,
// a table of positional forms against their digits, the approximations' texts, and the
// reader pinned to the digits as written and to single precision's limit on typed numbers.
#include "number/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "number/rational.h"

namespace number {
namespace {

TEST(DecimalText, FollowsTheConsoleChoicesAndShowsEveryDigit) {
  const struct {
    Decimal value;
    const char* text;
  } kCases[] = {
      {7, " 7"},
      {-12, "-12"},
      {0, " 0"},
      {0.25_dec, " 0.25"},
      {0.3333333_dec, " 0.3333333"},
      {0.00003_dec, " 0.00003"},
      {10000000, " 10000000"},
      {0.00001_dec, " 0.00001"},
      {-0.0000001_dec, "-0.0000001"},
      {1234567, " 1234567"},
      {12345678, " 12345678"},
      {1234567.5_dec, " 1234567.5"},
      {16777216, " 16777216"},
      {-86072175, "-86072175"},
      {1000000.25_dec, " 1000000.25"},
      {123456789012_dec, " 123456789012"},
      {0.00012345678_dec, " 0.00012345678"},
      // The longest: twenty characters after the sign position.
      {12345678000000000000_dec, " 12345678000000000000"},
      {-34028230000000000000_dec, "-34028230000000000000"},
      {-0.000000000000000001_dec, "-0.000000000000000001"},
  };
  for (const auto& c : kCases) EXPECT_EQ(decimalText(c.value), c.text) << c.text;
}

// The exact value of a plain decimal text ("-12.5").
Rational textRational(const std::string& text) {
  Int128 digits = 0;
  int exponent = 0;
  bool point = false;
  for (const char ch : text) {
    if (ch == '.') {
      point = true;
    } else if (ch >= '0' && ch <= '9') {
      digits = digits * 10 + (ch - '0');
      if (point) --exponent;
    }
  }
  return Rational::decimal(text[0] == '-' ? -digits : digits, exponent);
}

TEST(DecimalText, IsPrintfsWherePrintfWritesNoExponentAndTheExactValueEverywhere) {
  std::mt19937_64 random(20260301);
  int checked = 0;
  int printfs = 0;
  for (int i = 0; i < 300000; ++i) {
    const int count = 1 + static_cast<int>(random() % kMostDigits);
    const int64_t digits =
        static_cast<int64_t>(random() % kPowersOfTen[count]) * (random() % 2 == 0 ? 1 : -1);
    const int exponent = static_cast<int>(random() % 40) - 25;
    const std::optional<Decimal> value = Decimal::tryExact(digits, exponent);
    if (!value) continue;
    ++checked;
    const std::string text = decimalText(*value);
    ASSERT_EQ(text.find('E'), std::string::npos) << text;
    ASSERT_EQ(textRational(text), toRational(*value)) << text;
    ASSERT_LE(text.size(), static_cast<size_t>(kDecimalTextMax)) << text;
    ASSERT_EQ(text[0], value->isNegative() ? '-' : ' ') << text;
    // A leading "0" only before the point, and no trailing zero or point after it.
    ASSERT_TRUE(text[1] != '0' || text.size() == 2 || text[2] == '.') << text;
    if (text.find('.') != std::string::npos) {
      ASSERT_NE(text.back(), '0') << text;
      ASSERT_NE(text.back(), '.') << text;
    }
    if (significantDigits(*value) <= kSevenDigits) {
      // The double nearest the decimal is within far less than half a unit of its seventh
      // digit, so printf gives the decimal's own seven-digit form, where it has no exponent.
      const std::string exact = std::to_string(digits) + "e" + std::to_string(exponent);
      char expected[64];
      std::snprintf(expected, sizeof expected, "% .7G", std::strtod(exact.c_str(), nullptr));
      if (std::string(expected).find('E') == std::string::npos) {
        ++printfs;
        ASSERT_EQ(text, expected) << exact;
      }
    }
  }
  // The small whole numbers of the inline form against the general writer.
  for (int whole = -20000; whole <= 20000; ++whole) {
    char general[kDecimalTextMax + 8];
    const std::string plain(general, writeDigits(whole < 0, std::abs(whole), 0, general));
    ASSERT_EQ(decimalText(whole), plain) << whole;
  }
  EXPECT_GT(checked, 200000);
  EXPECT_GT(printfs, 20000);
}

// Every number of 1 to 12 digits with 0 to 12 places, of either sign, against its digits
// with the point set in, read back exactly.
TEST(DecimalText, WritesEveryDigitAndPlacePositionally) {
  const std::string kDigits = "123456789123";  // no prefix ends in 0
  for (int count = 1; count <= kMostDigits; ++count) {
    const std::string digits = kDigits.substr(0, static_cast<size_t>(count));
    const int64_t whole = std::stoll(digits);
    for (int places = 0; places <= 12; ++places) {
      std::string expected = digits;
      if (places >= count)
        expected = std::string(static_cast<size_t>(places - count + 1), '0') + expected;
      if (places > 0) expected.insert(expected.size() - static_cast<size_t>(places), ".");
      for (const bool negative : {false, true}) {
        const Decimal value = Decimal::exact(negative ? -whole : whole, -places);
        const std::string text = decimalText(value);
        EXPECT_EQ(text, (negative ? "-" : " ") + expected) << count << " digits, " << places;
        EXPECT_EQ(textRational(text), toRational(value)) << text;
      }
    }
  }
}

// The text after "約": the units from 10^7 on, seven digits below, the exponent form past
// twenty characters.
TEST(ApproximationText, RoundsAndWritesAsTheConsoleChoicesSay) {
  const struct {
    Decimal num;
    Decimal den;
    const char* text;
  } kCases[] = {
      {36540812, 3, " 12180271"},
      {12345678, 7, " 1763668"},
      {1, 7, " 0.1428571"},
      {-1, 7, "-0.1428571"},
      {-100000, 7, "-14285.71"},
      {2, 3, " 0.6666667"},
      // Just below 10^7: seven digits, rounded half to even up to 10^7.
      {19999999, 2, " 10000000"},
      {25165840, 3, " 8388613"},
      // Half a unit: to the even digit.
      {12345675, 10000000, " 1.234568"},
      {12345665, 10000000, " 1.234566"},
      {100000001, 8, " 12500000"},
      {100000003, 2, " 50000002"},
      {70000000000000000000_dec, 3, " 23333333333333333333"},
      {-70000000000000000000_dec, 0.3_dec, "-2.333333E+20"},
      {10000000000000000000_dec, 0.000000000000000003_dec, " 3.333333E+36"},
      {1, 300000000000_dec, " 0.000000000003333333"},
      {1, 3000000000000_dec, " 3.333333E-13"},
      {-0.000000000000000001_dec, 30000000000000000000_dec, "-3.333333E-38"},
      {1, 0.0000001_dec, " 10000000"},
  };
  for (const auto& c : kCases) {
    char text[kDecimalTextMax + 8];
    const std::string written(text, writeApproximation(approximateQuotient(c.num, c.den), text));
    EXPECT_EQ(written, c.text) << decimalText(c.num) << " /" << decimalText(c.den);
  }
}

TEST(ReadNumber, ReadsTheNumberAtTheStartExactly) {
  const struct {
    const char* text;
    Decimal value;
    bool tooMany;
  } kCases[] = {
      {"", 0, false},
      {"+", 0, false},
      {"-", 0, false},
      {".", 0, false},
      {"7", 7, false},
      {"0", 0, false},
      {"-2.5", -2.5_dec, false},
      {".5", 0.5_dec, false},
      {"5.", 5, false},
      {"0.0", 0, false},
      {"1.2.3", 1.2_dec, false},
      {"12abc", 12, false},
      {"007", 7, false},
      {"2.50", 2.5_dec, false},
      {"1234567.0000", 1234567, false},
      {"0.000000001234567", 0.000000001234567_dec, false},
      // Up to twelve significant digits, whatever single precision would hold.
      {"16777216", 16777216, false},
      {"16777217", 16777217, false},
      {"123456789", 123456789, false},
      {"1.2345678", 1.2345678_dec, false},
      {"123456789012", 123456789012_dec, false},
      {"-1234567.89012", -1234567.89012_dec, false},
      {"10000000000000000000", Decimal::exact(1, 19), false},
      {"0.000000000000000001", Decimal::exact(1, -18), false},
      // Past the twelve digits a number may show, or past the twenty characters of a
      // number written out.
      {"1234567890123", 0, true},
      {"100000000000000000000", 0, true},
      {"0.0000000000000000001", 0, true},
      {"340282357000000000000000000000000000000", 0, true},
      {"1099511627776", 0, true},
      {"0.0000000000001234", Decimal::exact(1234, -16), false},
      {"12345678000000000000000", 0, true},
  };
  for (const auto& c : kCases) {
    const NumberReading r = readNumber(c.text);
    const NumberReading plain = readNumberEach(c.text);
    EXPECT_EQ(plain.tooManyDigits, r.tooManyDigits) << c.text;
    EXPECT_EQ(plain.value, r.value) << c.text;
    EXPECT_EQ(r.tooManyDigits, c.tooMany) << c.text;
    if (!c.tooMany) {
      EXPECT_EQ(r.value, c.value) << c.text;
    }
  }
}

// The limit on typed numbers is the number layer's: at most twelve significant digits, and
// a positional text of at most twenty characters.
TEST(ReadNumber, KeepsTheNumberLayersLimitAndTheDigitsAsWritten) {
  std::mt19937 random(20260302);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int integer = static_cast<int>(random() % 11);
    const int fraction = random() % 3 == 0 ? -1 : static_cast<int>(random() % 9);
    for (int k = 0; k < integer; ++k) text += static_cast<char>('0' + random() % 10);
    if (fraction >= 0) {
      text += '.';
      for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 == 0) text += std::string(random() % 20, '0');
    if (text.empty()) continue;
    const NumberReading r = readNumber(text);
    const NumberReading plain = readNumberEach(text);
    ASSERT_EQ(r.tooManyDigits, plain.tooManyDigits) << text;
    ASSERT_EQ(r.value, plain.value) << text;
    // The digits from the first nonzero one to the last nonzero one.
    std::string digits;
    for (const char ch : text) {
      if (ch != '.') digits += ch;
    }
    const size_t first = digits.find_first_not_of('0');
    const size_t last = digits.find_last_not_of('0');
    const size_t significant = first == std::string::npos ? 0 : last - first + 1;
    // The positional text: no leading zeros before the point, no trailing ones after it.
    const size_t point = std::min(text.find('.'), text.size());
    const std::string integerPart = text.substr(0, point);
    const size_t lead = integerPart.find_first_not_of('0');
    std::string positional = lead == std::string::npos ? "0" : integerPart.substr(lead);
    const std::string fractionPart = point < text.size() ? text.substr(point + 1) : "";
    const size_t trail = fractionPart.find_last_not_of('0');
    if (trail != std::string::npos) positional += "." + fractionPart.substr(0, trail + 1);
    const bool expected =
        significant > kMostDigits || positional.size() > static_cast<size_t>(kLongestPositional);
    ASSERT_EQ(r.tooManyDigits, expected) << text;
    if (!expected && text != ".") {
      ASSERT_EQ(toRational(r.value), textRational(text)) << text;
    }
  }
}

// A number in the code is read as a typed one is, exactly, without a typed number's limits.
TEST(DecimalLiteral, IsTheExactValueOfItsDigits) {
  EXPECT_EQ(0.1_dec, Decimal::exact(1, -1));
  EXPECT_EQ(15000000_dec, Decimal(15000000));
  EXPECT_EQ(-0.00012345678901_dec, Decimal::exact(-12345678901, -14));
  EXPECT_EQ(123456789012_dec, Decimal::exact(123456789012, 0));
  EXPECT_EQ(12345670000000000000_dec, Decimal::exact(1234567, 13));
  EXPECT_THROW(100000000000000000000_dec, OverflowError);
  EXPECT_EQ(00.500_dec, readNumber("00.500").value);
  EXPECT_THROW(1234567890123_dec, OverflowError);
  EXPECT_THROW(1.5E+07_dec, std::invalid_argument);
}

}  // namespace
}  // namespace number
