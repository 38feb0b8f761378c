// Number texts from a number's digits and its power of ten: the positional form of every
// exact number, and the exponent form an approximation takes where that is too long.
#include "number/number_text.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "base/check.h"

namespace number {

namespace {

// Room for the digits of a number and for copies of 16 bytes from any of them.
constexpr int kDigitRoom = kLongestPositional + 16;

// The decimal digits of `whole` (below 10^8) at `out`; returns the end.
char* writeWhole(uint32_t whole, char* out) {
  if (whole < 10000) return writeSmallWhole(whole, out);
  out = writeSmallWhole(whole / 10000, out);
  storeBytes(fourDigits(whole % 10000) | 0x30303030, out);
  return out + 4;
}

// The `count` digits of `digits` at `out`.
template <typename Unsigned>
void writeAll(Unsigned digits, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + static_cast<int>(digits % 10));
    digits /= 10;
  }
}

// The exponent form, after the sign position: the first of the `count` digits at `text`,
// the others after a point, "E", the sign and at least two digits of `first`, the power
// of ten of the first digit.
char* writeExponentForm(const char* text, int count, int first, char* out) {
  *out++ = text[0];
  if (count > 1) {
    *out++ = '.';
    for (int i = 1; i < count; ++i) *out++ = text[i];
  }
  *out++ = 'E';
  *out++ = first < 0 ? '-' : '+';
  const int e = first < 0 ? -first : first;
  const int eDigits = e < 10 ? 2 : digitCount(static_cast<uint64_t>(e));
  writeAll(static_cast<uint64_t>(e), eDigits, out);
  return out + eDigits;
}

// The sign position, then the `count` digits at `text` (kDigitRoom bytes, the first and
// the last digit not 0) times 10^exponent: positionally when that takes at most
// kLongestPositional characters, else in the exponent form.
char* placeDigits(bool negative, const char* text, int count, int exponent, char* out) {
  *out++ = negative ? '-' : ' ';
  // The decimal exponent of the first digit.
  const int first = exponent + count - 1;
  if (positionalLength(count, exponent) > kLongestPositional) {
    return writeExponentForm(text, count, first, out);
  }
  if (exponent >= 0) {
    for (int i = 0; i < count; ++i) *out++ = text[i];
    for (int i = 0; i < exponent; ++i) *out++ = '0';
    return out;
  }
  if (first >= 0) {
    // The digits with the point after the first first + 1 of them, at most kMostDigits + 1
    // bytes, composed in copies of 16 bytes each: copies of a length that varies are calls.
    static_assert(kMostDigits + 1 <= 16 && 1 + 16 <= kDecimalTextMax);
    ICHIJI_CHECK(count <= kMostDigits);
    char composed[kDigitRoom + 2];
    std::memcpy(composed, text, 16);
    composed[first + 1] = '.';
    std::memcpy(composed + first + 2, text + first + 1, 16);
    std::memcpy(out, composed, 16);
    return out + count + 1;
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = -1; i > first; --i) *out++ = '0';
  for (int i = 0; i < count; ++i) *out++ = text[i];
  return out;
}

// " 0", the text of zero in either writer.
char* writeZero(char* out) {
  out[0] = ' ';
  out[1] = '0';
  return out + 2;
}

}  // namespace

char* writeDigits(bool negative, uint64_t digits, int exponent, char* out) {
  if (digits == 0) return writeZero(out);
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  ICHIJI_CHECK(digits < static_cast<uint64_t>(kPowersOfTen[kMostDigits]));
  const int count = digitCount(digits);
  ICHIJI_CHECK(positionalLength(count, exponent) <= kLongestPositional);
  char text[kDigitRoom] = {};
  writeAll(digits, count, text);
  return placeDigits(negative, text, count, exponent, out);
}

char* writeApproximation(const Approximation& value, char* out) {
  UInt128 digits = value.digits;
  int exponent = value.exponent;
  if (digits == 0) return writeZero(out);
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  const int count = digitCount(digits);
  // Only a value below 10^7 has a point in it, and it has kSevenDigits.
  ICHIJI_CHECK(count <= kLongestPositional && (exponent >= 0 || count <= kSevenDigits));
  char text[kDigitRoom] = {};
  writeAll(digits, count, text);
  return placeDigits(value.negative, text, count, exponent, out);
}

char* writeOtherDecimalText(Decimal value, char* out) {
  const int64_t digits = value.digits();
  const bool negative = digits < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(digits) : digits;
  // A whole number below 10^7 is its plain digits.
  if (value.exponent() == 0 && magnitude < 10000000) {
    *out = negative ? '-' : ' ';
    return writeWhole(static_cast<uint32_t>(magnitude), out + 1);
  }
  return writeDigits(negative, magnitude, value.exponent(), out);
}

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The digits and the point at `p`, of any length.
struct DigitScan {
  // The digits from the first nonzero one on, of both parts, without trailing zeros: the
  // number is digits * 10^exponent while there are at most kMostDigits of them.
  uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
  bool tooLong = false;  // more than kMostDigits significant digits
  const char* end = nullptr;  // past the number
};

DigitScan scanDigits(const char* p, const char* const end) {
  DigitScan scan;
  int pendingZeros = 0;  // zeros after the last nonzero digit
  bool fraction = false;
  const auto take = [&](char ch) {
    if (fraction) --scan.exponent;
    if (ch == '0') {
      if (scan.count > 0) ++pendingZeros;
      return;
    }
    // The zeros held back belong to the digits now.
    if (scan.count + pendingZeros + 1 > kMostDigits) {
      scan.tooLong = true;
    } else {
      for (; pendingZeros > 0; --pendingZeros) scan.digits *= 10, ++scan.count;
      scan.digits = scan.digits * 10 + static_cast<uint64_t>(ch - '0');
      ++scan.count;
    }
    pendingZeros = 0;
  };
  for (; p < end && isDigit(*p); ++p) take(*p);
  if (p < end && *p == '.') {
    fraction = true;
    for (++p; p < end && isDigit(*p); ++p) take(*p);
  }
  // The zeros after the last nonzero digit raise its power of ten.
  scan.exponent += pendingZeros;
  scan.end = p;
  return scan;
}

// The number whose digits and point start at `p`, of any length; `negative` when a "-"
// stood before it: readNumber's plain path. Out of line, so that the short numbers of
// readNumber do not set up its frame.
[[gnu::noinline]] NumberReading readAnyNumber(const char* p, const char* const end, bool negative) {
  const DigitScan scan = scanDigits(p, end);
  if (scan.tooLong) return {Decimal(), true};
  const Int128 digits = negative ? -Int128{scan.digits} : scan.digits;
  const std::optional<Decimal> value = Decimal::tryExact(digits, scan.exponent);
  if (!value) return {Decimal(), true};
  return {*value, false};
}

}  // namespace

NumberReading readNumber(std::string_view text) {
  // A single digit, the most common number typed, needs no loop.
  if (text.size() == 1 && isDigit(text[0])) return {Decimal(text[0] - '0'), false};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char* const start = p;
  // A number of at most seven digits, nearly every one typed, is read in one loop. The
  // digits of a longer number wrap around here unused.
  uint32_t digits = 0;
  for (; p < end && isDigit(*p); ++p) digits = digits * 10 + static_cast<uint32_t>(*p - '0');
  const std::ptrdiff_t integerDigits = p - start;
  std::ptrdiff_t fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* const point = p++;
    for (; p < end && isDigit(*p); ++p) digits = digits * 10 + static_cast<uint32_t>(*p - '0');
    fractionDigits = p - point - 1;
  }
  if (integerDigits + fractionDigits > kSevenDigits) return readAnyNumber(start, end, negative);
  const int64_t signedDigits = negative ? -int64_t{digits} : digits;
  if (fractionDigits == 0) return {Decimal(static_cast<int>(signedDigits)), false};
  return {Decimal::exact(signedDigits, -static_cast<int>(fractionDigits)), false};
}

Decimal operator""_dec(const char* text) {
  const char* const end = text + std::strlen(text);
  const DigitScan scan = scanDigits(text, end);
  if (scan.end != end) throw std::invalid_argument("not the digits of a decimal");
  if (scan.tooLong) throw OverflowError();
  return Decimal::exact(scan.digits, scan.exponent);
}

NumberReading readNumberEach(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  return readAnyNumber(p, end, negative);
}

std::string decimalText(Decimal value) {
  char text[kDecimalTextMax + 8];
  return {text, writeDecimalText(value, text)};
}

}  // namespace number
