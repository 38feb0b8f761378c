// Value and text conversions of the console: number texts, number values, whole-number
// conversion, integer part and sign, and the library's arithmetic errors.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace number {

// An error of the console library: raised instead of stopping the program, so the
// caller can recover from it.
class ConsoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A result that is not a finite number.
class OverflowError : public ConsoleError {
 public:
  OverflowError() : ConsoleError("arithmetic overflow") {}
};

// A remainder taken with a zero divisor.
class ZeroDivisorError : public ConsoleError {
 public:
  ZeroDivisorError() : ConsoleError("division by zero") {}
};

// The number at the start of a text (optional sign, digits, one ".").
struct NumberReading {
  // The nearest float: 0 when there is no number; infinite beyond the largest float.
  float value;
  // More significant digits than single precision keeps, and not a whole number that
  // the float holds exactly.
  bool tooManyDigits;
};

// Reads the number at the start of `text`.
NumberReading readNumber(std::string_view text);

// 10^0 to 10^10, each a float exactly (5^10 is below 2^24): a whole number below 2^24
// divided or multiplied by one of them is rounded once, to the float nearest the decimal.
inline constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                              1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The bits of a float, read with memcpy: the web build's library has no std::bit_cast.
inline uint32_t floatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The value of the number at the start of `text` (optional sign, digits, one "."):
// 0 when there is none; infinite when its digits exceed single precision.
inline float textValue(std::string_view text) { return readNumber(text).value; }

// Nearest integer, halves away from zero; false when the value does not fit 64 bits.
inline bool wholeNumber(float value, int64_t& result) {
  const double d = value;
  // Below 2^62 a half added to a float's value rounds only where the result stays the same.
  if (d > -0x1p62 && d < 0x1p62) [[likely]] {
    result = d >= 0 ? static_cast<int64_t>(d + 0.5) : -static_cast<int64_t>(-d + 0.5);
    return true;
  }
  // From 2^62 on a float is whole, and one in [-2^63, 2^63) converts exactly; a NaN and the
  // infinities fail the comparison.
  if (!(d >= -0x1p63 && d < 0x1p63)) return false;
  result = static_cast<int64_t>(d);
  return true;
}

// The greatest integer not above the value (a whole float is its own integer part).
inline float integerPart(float value) { return std::floor(value); }

// Whether the value equals its integer part.
inline bool isWhole(float value) {
  // value == integerPart(value) without floor, which machines without SSE4.1 work out in a
  // dozen instructions: from 2^23 on every finite float is whole, as is each infinity; below
  // that a whole value converts to 32 bits and back exactly. A NaN is never whole.
  if (!(std::fabs(value) < 0x1p23f)) return value == value;
  return static_cast<float>(static_cast<int32_t>(value)) == value;
}

// -1, 0 or 1.
inline int sign(float value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// `value`, or OverflowError when it is not finite.
float checked(float value);

// a mod b for whole numbers; ZeroDivisorError when b is 0.
inline int64_t remainder(int64_t a, int64_t b) {
  if (b == 0) [[unlikely]] {
    throw ZeroDivisorError();
  }
  if (b == -1) return 0;  // INT64_MIN % -1 overflows
  return a % b;
}

}  // namespace number
