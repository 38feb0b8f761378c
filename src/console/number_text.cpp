// Number texts: whole numbers and the plain seven-digit form from the float's bits, the
// exponent forms from the C library.
#include "console/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace console {

namespace {

constexpr uint64_t kPow10[] = {1,       10,       100,       1000,       10000,       100000,
                               1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000};

uint32_t floatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The decimal digits of `whole` at `out`; returns the end.
char* writeWhole(uint32_t whole, char* out) {
  char reversed[10];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count > 0) *out++ = reversed[--count];
  return out;
}

// The magnitude as "%.7G" writes it when that is the plain form (no exponent): its seven
// significant digits, rounded to nearest with ties to even like printf, from the exact
// binary value. Returns the end of the text, or nullptr for the exponent form (below 10^-4,
// from 10^7 on) and for magnitudes outside what is handled here.
char* plainSevenDigits(float magnitude, char* out) {
  // Below 2^-14 the value is under 10^-4; from 2^24 on it is at least 10^7.
  if (!(magnitude >= 0x1p-14f && magnitude < 0x1p24f)) return nullptr;
  // A normal float: magnitude = mantissa / 2^shift with 24 significant bits.
  const auto bits = floatBits(magnitude);
  const int binaryExponent = static_cast<int>(bits >> 23) - 126;  // magnitude in [2^(e-1), 2^e)
  const uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000;
  const int shift = 24 - binaryExponent;  // 0..37
  // Decimal exponent: floor((e - 1) * log10(2)), set right by the digit count below.
  int exponent = ((binaryExponent - 1) * 78913) >> 18;
  uint64_t digits = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int decimals = 6 - exponent;  // digits kept after the point
    if (decimals < 0 || decimals > 11) return nullptr;
    const uint64_t scaled = mantissa * kPow10[decimals];
    digits = scaled >> shift;
    if (shift > 0) {
      const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
      const uint64_t half = uint64_t{1} << (shift - 1);
      if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    }
    if (digits >= kPow10[7]) {
      if (digits == kPow10[7] && (scaled >> shift) == kPow10[7] - 1) {
        // Rounded up to the next power of ten: one digit more before the point.
        digits = kPow10[6];
        ++exponent;
        break;
      }
      ++exponent;
    } else if (digits < kPow10[6]) {
      --exponent;
    } else {
      break;
    }
  }
  if (digits < kPow10[6] || digits >= kPow10[7]) return nullptr;
  if (exponent < -4 || exponent >= 7) return nullptr;
  char text[7];
  for (int i = 6; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  // Without the # flag, trailing zeros of the fraction and a bare point are dropped.
  int last = 6;
  while (last > exponent && last > 0 && text[last] == '0') --last;
  char* p = out;
  if (exponent < 0) {
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > exponent; --i) *p++ = '0';
    for (int i = 0; i <= last; ++i) *p++ = text[i];
  } else {
    for (int i = 0; i <= exponent; ++i) *p++ = text[i];
    if (last > exponent) {
      *p++ = '.';
      for (int i = exponent + 1; i <= last; ++i) *p++ = text[i];
    }
  }
  return p;
}

}  // namespace

char* writeDecimalText(float value, char* out) {
  const float magnitude = std::fabs(value);
  *out = value < 0 ? '-' : ' ';
  char* const digits = out + 1;
  char* const limit = out + kDecimalTextMax;
  // A whole magnitude below 10^7 is written by %.7G as its plain digits.
  if (magnitude < 1e7f) {
    if (const auto whole = static_cast<uint32_t>(magnitude);
        static_cast<float>(whole) == magnitude) {
      return writeWhole(whole, digits);
    }
  }
  if (char* const end = plainSevenDigits(magnitude, digits)) return end;
  // The exponent forms, infinity and NaN, from the C library; the program keeps the
  // "C" numeric locale, so the point is always ".".
  const int length = std::snprintf(digits, static_cast<size_t>(limit - digits), "%.7G",
                                   static_cast<double>(magnitude));
  return digits + length;
}

std::string decimalText(float value) {
  char text[kDecimalTextMax];
  return {text, writeDecimalText(value, text)};
}

}  // namespace console
