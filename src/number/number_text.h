// The text of a number on the console: the sign position and the digits, positionally,
// written without a library call; and the text of an approximation.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "number/decimal.h"

namespace number {

// One sign position (" " or "-"), then every digit of the number in positional notation:
// no exponent, no trailing zero after a point, "0" before a point (" 0.00003", "-12").
std::string decimalText(Decimal value);
// The number at the start of a text (optional sign, digits, one ".").
struct NumberReading {
  // Its exact value; 0 when there is no number or when it has too many digits.
  Decimal value;
  // More significant digits than a number may have (kMostDigits), or a value that
  // Decimal::tryExact refuses.
  bool tooManyDigits;
};
// Reads the number at the start of `text`.
NumberReading readNumber(std::string_view text);

// readNumber() without its path for numbers of at most seven digits: its plain path.
NumberReading readNumberEach(std::string_view text);

// A number written in the code as its decimal text (digits and one point), exactly, as
// readNumber's plain path reads it but without the limits of a typed number: 0.1_dec,
// 1.5E+07 as 15000000_dec. OverflowError where Decimal::exact gives it or where there are
// more than kMostDigits significant digits; std::invalid_argument for an exponent.
Decimal operator""_dec(const char* text);

// The longest decimalText or approximation text, in bytes ("-0.000000000000000001").
constexpr int kDecimalTextMax = 1 + kLongestPositional;
// Writes decimalText(value) at `out` (room for kDecimalTextMax bytes); returns the end.
inline char* writeDecimalText(Decimal value, char* out);
// writeDecimalText() of every value but the whole ones below 10^4, which it writes inline.
char* writeOtherDecimalText(Decimal value, char* out);
// The one writer of a number's digits: the sign position, then digits * 10^exponent
// (digits at most kMostDigits significant ones, a positional text of at most
// kLongestPositional characters, as every Decimal has) as decimalText writes it.
char* writeDigits(bool negative, uint64_t digits, int exponent, char* out);
// Writes the sign position and `value` at `out` (room for kDecimalTextMax bytes) as the
// text after "約" shows it: positionally when that takes at most kLongestPositional
// characters (" 12180271", " 0.1428571"), else one digit, the others after a point and
// the exponent (" 1.234568E+25", "-1E-21"); returns the end.
char* writeApproximation(const Approximation& value, char* out);

// The four decimal digits of `whole` (below 10^4) as the values 0..9 in four bytes, the
// thousands in the lowest.
constexpr uint32_t fourDigits(uint32_t whole) {
  // Two digits to a 16-bit half, then both halves split into tens and ones at once: the
  // multiplications by 5243 / 2^19 and 103 / 2^10 divide exactly by 100 below 43699 and by
  // 10 below 179, and no half carries into the other.
  const uint32_t hundreds = (whole * 5243) >> 19;
  const uint32_t pairs = hundreds | (whole - hundreds * 100) << 16;
  const uint32_t tens = ((pairs * 103) >> 10) & 0x000F000F;
  return tens | (pairs - tens * 10) << 8;
}

// Stores the four bytes of `bytes` at `out`, the lowest first.
inline void storeBytes(uint32_t bytes, char* out) {
  // Compilers turn these into one store where the machine is little-endian.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(bytes >> (8 * i));
}

// The text of `whole` (below 10^4) in four bytes, the first digit in the lowest and 0 in
// the bytes past the text.
constexpr uint32_t smallWholeText(uint32_t whole) {
  const uint32_t digits = fourDigits(whole);
  // The leading zeros are the lowest zero bytes, three at most: the bit set in the ones'
  // byte ends the count there, so that 0 is written as "0".
  const int zeros = std::countr_zero(digits | uint32_t{1} << 24) / 8;
  return (digits | 0x30303030) >> (8 * zeros);
}

// smallWholeText of every whole number below 1000, made once by the compiler, with the
// text's length in the top byte, which a text of three digits leaves free: the tutor
// writes such a number some fifty times an equation, and a load is a fraction of the
// arithmetic. Nine in ten of them are below 1000; a table up to 10^4 would be ten times
// the size, in the web page too, for the few others.
inline constexpr auto kSmallWholeTexts = [] {
  std::array<uint32_t, 1000> texts{};
  for (uint32_t whole = 0; whole < texts.size(); ++whole) {
    const uint32_t text = smallWholeText(whole);
    // Every byte of the text is a digit, not 0.
    const auto length = static_cast<uint32_t>(std::bit_width(text) + 7) / 8;
    texts[whole] = text | length << 24;
  }
  return texts;
}();

// Writes the digits of `whole` (below 10^4) at `out` in one 4-byte store (the bytes past the
// text are scratch); returns the end of the text.
inline char* writeSmallWhole(uint32_t whole, char* out) {
  ICHIJI_CHECK(whole < 10000);
  if (whole < kSmallWholeTexts.size()) {
    const uint32_t entry = kSmallWholeTexts[whole];
    storeBytes(entry, out);
    return out + (entry >> 24);
  }
  // Four digits.
  storeBytes(smallWholeText(whole), out);
  return out + 4;
}

inline char* writeDecimalText(Decimal value, char* out) {
  // Small whole numbers, most of what the tutor shows, here: no call and no loop.
  // The sign as arithmetic, not a branch: the signs of the numbers in a row follow no
  // pattern.
  const int64_t digits = value.digits();
  const uint64_t negative = static_cast<uint64_t>(digits >> 63);  // all ones or 0
  const uint64_t magnitude = (static_cast<uint64_t>(digits) ^ negative) - negative;
  if (value.exponent() == 0 && magnitude < 10000) {
    *out = static_cast<char>(' ' + (negative & ('-' - ' ')));
    return writeSmallWhole(static_cast<uint32_t>(magnitude), out + 1);
  }
  return writeOtherDecimalText(value, out);
}

}  // namespace number
