// The text of a number on the console: the sign position and the digits that printf's
// "%.7G" gives, written without a library call for the forms the tutor shows most.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace number {

// One sign position (" " or "-"), then the magnitude as printf "%.7G" writes it.
std::string decimalText(float value);
// The longest decimalText, in bytes ("-1.234567E+38", "-0.0001234567", "-NAN").
constexpr int kDecimalTextMax = 16;
// Writes decimalText(value) at `out` (room for kDecimalTextMax bytes); returns the end.
inline char* writeDecimalText(float value, char* out);
// writeDecimalText() of every value but the whole ones below 10^4, which it writes inline.
char* writeOtherDecimalText(float value, char* out);

// The decimal that decimalText(magnitude) shows, for a magnitude that is not negative: its
// digits as one whole number and the power of ten of the last of them, so 1.25 is {125, -2},
// 1.5E+07 {15, 6} and 1234000 {1234000, 0}. A text without digits (NAN) gives {0, 0}.
struct ShownDecimal {
  uint32_t digits;
  int exponent;
  bool operator==(const ShownDecimal&) const = default;
};
ShownDecimal shownDecimal(float magnitude);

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

// smallWholeText of every whole number below 1000, made once by the compiler: the tutor
// writes such a number some fifty times an equation, and a load is a fraction of the
// arithmetic. Nine in ten of them are below 1000; a table up to 10^4 would be ten times
// the size, in the web page too, for the few others.
inline constexpr auto kSmallWholeTexts = [] {
  std::array<uint32_t, 1000> texts{};
  for (uint32_t whole = 0; whole < texts.size(); ++whole) texts[whole] = smallWholeText(whole);
  return texts;
}();

// Writes the digits of `whole` (below 10^4) at `out` in one 4-byte store (the bytes past the
// text are scratch); returns the end of the text.
inline char* writeSmallWhole(uint32_t whole, char* out) {
  const uint32_t text =
      whole < kSmallWholeTexts.size() ? kSmallWholeTexts[whole] : smallWholeText(whole);
  storeBytes(text, out);
  // Every byte of the text is a digit, not 0.
  return out + (std::bit_width(text) + 7) / 8;
}

inline char* writeDecimalText(float value, char* out) {
  // Small whole numbers, most of what the tutor shows, here: no call and no loop. A
  // negative zero has the magnitude 0 and is not below 0, so it shows as " 0"; a NaN fails
  // the comparison.
  const float magnitude = std::fabs(value);
  if (magnitude < 10000.0f) {
    if (const auto whole = static_cast<uint32_t>(magnitude);
        static_cast<float>(whole) == magnitude) {
      *out = value < 0 ? '-' : ' ';
      return writeSmallWhole(whole, out + 1);
    }
  }
  return writeOtherDecimalText(value, out);
}

}  // namespace number
