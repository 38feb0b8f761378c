// Arithmetic of the steps as a student does it on paper: a value that is not whole counts
// as the decimal its text shows, so 1.3 - 0.8 gives 0.5, not the binary 0.4999999.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "number/numbers.h"

namespace steps {

// The value an operation takes for `v`: for a value that is not whole, the decimal of its
// seven-digit number text when that decimal rounds back to `v`; otherwise `v` itself
// (every whole value, and one like 100000.25 whose text drops digits that `v` holds).
inline double operandValue(float v);
// operandValue(v) of a value that is not whole.
double decimalOperand(float v);

// a * b, a / b and a + b of the operand values, made in double and rounded to single;
// OverflowError when the result is not finite.
inline float multiply(float a, float b);
inline float divide(float a, float b);
inline float add(float a, float b);

// The exact value of operandValue(v), with no rounding: sign, mantissa (prime to 10, 0 for
// zero) times 2^twos times 5^fives. OverflowError for a value that is not finite.
struct ExactDecimal {
  bool negative = false;
  uint64_t mantissa = 0;
  int twos = 0;
  int fives = 0;
};
ExactDecimal exactDecimal(float v);

// Whether |num| / |den| times 10^places is an integer, on the exact decimals of both
// (places 0: whether |num| is an integer multiple of |den|); false when den is 0.
bool quotientHasPlaces(float num, float den, int places);

// Whether |value| is an integer multiple of |divisor| on their exact decimals.
inline bool isMultipleOf(float value, float divisor) {
  return quotientHasPlaces(value, divisor, 0);
}

// num / den, rounded to single, when its exact value (of the exact decimals) is a decimal
// of at most seven significant digits; nothing otherwise or when it lies outside single
// precision. den is not 0.
std::optional<float> shortDecimalQuotient(float num, float den);

// isWhole(v) && number::wholeNumber(v, result), the integer in `result`, with one
// conversion: false for a whole value beyond 64 bits as for one that is not whole.
inline bool wholeInteger(float v, int64_t& result) {
  // In [-2^63, 2^63) a whole value converts to 64 bits and back unchanged, and any other
  // is truncated to a different integer; a NaN fails the comparison.
  if (!(v >= -0x1p63f && v < 0x1p63f)) return false;
  result = static_cast<int64_t>(v);
  return static_cast<float>(result) == v;
}

// Multiplies both by 10 (as multiply does) until both are whole; their ratio stays.
void scaleToWhole(float& a, float& b);

inline double operandValue(float v) {
  // Whole values, most operands, without a call.
  return number::isWhole(v) ? v : decimalOperand(v);
}

// `d` rounded to single; OverflowError when that is not finite.
inline float toSingle(double d) {
  // From the midpoint between the largest float and 2^128 on, rounding gives infinity.
  if (!(std::fabs(d) < 0x1.ffffffp127)) [[unlikely]] {
    throw number::OverflowError();
  }
  return static_cast<float>(d);
}

inline float multiply(float a, float b) { return toSingle(operandValue(a) * operandValue(b)); }
inline float divide(float a, float b) { return toSingle(operandValue(a) / operandValue(b)); }
inline float add(float a, float b) { return toSingle(operandValue(a) + operandValue(b)); }

}  // namespace steps
