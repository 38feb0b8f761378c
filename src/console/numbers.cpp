// Number texts and conversions of the console.
#include "console/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

float textValue(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const size_t start = pos;
  size_t integerDigits = 0;
  bool leading = true;
  uint64_t whole = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (text[pos] != '0') leading = false;
    if (!leading) ++integerDigits;
    whole = whole * 10 + static_cast<uint64_t>(text[pos] - '0');
    ++pos;
  }
  // Up to 18 digits and no point: the whole number converts to the nearest float at once.
  if (pos > start && integerDigits <= 18 && (pos == text.size() || text[pos] != '.')) {
    const auto value = static_cast<float>(whole);
    return negative ? -value : value;
  }
  size_t end = pos;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    end = pos;
  }
  float value = 0;
  if (end > start && !(end == start + 1 && text[start] == '.')) {
    // strtof needs a terminated text; what it reads is only digits and one point, so it
    // rounds to the nearest float, gives a subnormal as it is, 0 below the smallest and
    // infinity above the largest float.
    const size_t length = end - start;
    char buffer[64];
    std::string longText;
    const char* terminated = buffer;
    if (length < sizeof buffer) {
      std::memcpy(buffer, text.data() + start, length);
      buffer[length] = '\0';
    } else {
      longText.assign(text.data() + start, length);
      terminated = longText.c_str();
    }
    value = std::strtof(terminated, nullptr);
  }
  return negative ? -value : value;
}

bool wholeNumber(float value, int64_t& result) {
  const double d = value;
  // Below 2^62 a half added to a float's value rounds only where the result stays the same.
  if (d > -0x1p62 && d < 0x1p62) {
    result = d >= 0 ? static_cast<int64_t>(d + 0.5) : -static_cast<int64_t>(-d + 0.5);
    return true;
  }
  if (!std::isfinite(value)) return false;
  const double rounded = std::round(static_cast<double>(value));
  // 2^63 is exactly representable; every float below it converts safely.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return false;
  result = static_cast<int64_t>(rounded);
  return true;
}

float integerPart(float value) { return std::floor(value); }

int sign(float value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

float checked(float value) {
  if (!std::isfinite(value)) throw OverflowError();
  return value;
}

int64_t remainder(int64_t a, int64_t b) {
  if (b == 0) throw ZeroDivisorError();
  if (b == -1) return 0;  // INT64_MIN % -1 overflows
  return a % b;
}

}  // namespace console
