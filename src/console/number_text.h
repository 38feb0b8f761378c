// The text of a number on the console: the sign position and the digits that printf's
// "%.7G" gives, written without a library call for the forms the tutor shows most.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace console {

// One sign position (" " or "-"), then the magnitude as printf "%.7G" writes it.
std::string decimalText(float value);
// The longest decimalText, in bytes ("-1.234567E+38", "-0.0001234567", "-NAN").
constexpr int kDecimalTextMax = 16;
// Writes decimalText(value) at `out` (room for kDecimalTextMax bytes); returns the end.
inline char* writeDecimalText(float value, char* out);
// writeDecimalText() of every value but the whole ones below 10^4, which it writes inline.
char* writeOtherDecimalText(float value, char* out);

inline char* writeDecimalText(float value, char* out) {
  // Small whole numbers, most of what the tutor shows, digit by digit here. A negative
  // zero is not below 0 and shows as " 0"; a NaN fails the comparison.
  const float magnitude = value < 0 ? -value : value;
  if (magnitude < 10000.0f) {
    if (const auto whole = static_cast<unsigned>(magnitude);
        static_cast<float>(whole) == magnitude) {
      *out++ = value < 0 ? '-' : ' ';
      const int digits = 1 + (whole >= 10) + (whole >= 100) + (whole >= 1000);
      if constexpr (std::endian::native == std::endian::little) {
        // All four digits in one store, the leading zeros shifted out: no branch on the
        // number of digits. The bytes past the end are within the room and scratch.
        const uint32_t fourDigits = ('0' + whole / 1000) | ('0' + whole / 100 % 10) << 8 |
                                    ('0' + whole / 10 % 10) << 16 | ('0' + whole % 10) << 24;
        const uint32_t shifted = fourDigits >> (8 * (4 - digits));
        std::memcpy(out, &shifted, sizeof shifted);
        return out + digits;
      }
      unsigned rest = whole;
      for (int i = digits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
      }
      return out + digits;
    }
  }
  return writeOtherDecimalText(value, out);
}

}  // namespace console
