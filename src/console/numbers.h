// Value and text conversions of the console: number texts, number values, whole-number
// conversion, integer part and sign, and the library's arithmetic errors.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace console {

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

// The value of the number at the start of `text` (optional sign, digits, one "."):
// 0 when there is none; infinite when its digits exceed single precision.
inline float textValue(std::string_view text) { return readNumber(text).value; }

// Nearest integer, halves away from zero; false when the value does not fit 64 bits.
bool wholeNumber(float value, int64_t& result);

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
int sign(float value);

// `value`, or OverflowError when it is not finite.
float checked(float value);

// a mod b for whole numbers; ZeroDivisorError when b is 0.
int64_t remainder(int64_t a, int64_t b);

}  // namespace console
