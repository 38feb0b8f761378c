// Exact fractions: a numerator and a positive denominator in lowest terms, held in 128 bits.
// Every operation whose result does not fit throws OverflowError, so a value is never
// rounded; what the tutor checks or computes with them is exact or refused. Where every
// part of the operands fits 64 bits, as nearly always, the operations take a 64-bit path
// (hardware division, products that cannot overflow) to the same result as the 128-bit one.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "base/check.h"
#include "number/digits.h"
#include "number/numbers.h"

namespace number {

class Rational {
 public:
  constexpr Rational() = default;
  // A whole number.
  constexpr Rational(int64_t whole) : num_(whole) {}  // NOLINT: a whole number is a fraction

  // num / den in lowest terms; den is not 0 (checked in every build).
  static Rational fraction(Int128 num, Int128 den) {
    ICHIJI_CHECK_ALWAYS(den != 0);
    return reduced(num, den);
  }
  // digits * 10^exponent, exactly; OverflowError when it does not fit.
  static Rational decimal(Int128 digits, int exponent);
  // fraction(), operator+, operator* and operator<=> in 128-bit arithmetic throughout,
  // without the 64-bit path: the plain path that path is tested against.
  static Rational fractionAny(Int128 num, Int128 den);
  friend Rational addAny(const Rational& a, const Rational& b);
  friend Rational multiplyAny(const Rational& a, const Rational& b);
  friend std::strong_ordering compareAny(const Rational& a, const Rational& b);

  Int128 num() const { return num_; }
  // Always positive.
  Int128 den() const { return den_; }
  bool isWhole() const { return den_ == 1; }
  bool isZero() const { return num_ == 0; }
  // -1, 0 or 1.
  int sign() const { return num_ > 0 ? 1 : (num_ < 0 ? -1 : 0); }

  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  // b is not 0 (checked in every build).
  friend Rational operator/(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a) {
    Rational r = a;
    r.num_ = -a.num_;
    return r;
  }
  Rational& operator+=(const Rational& b) { return *this = *this + b; }
  Rational& operator-=(const Rational& b) { return *this = *this - b; }
  Rational& operator*=(const Rational& b) { return *this = *this * b; }
  Rational& operator/=(const Rational& b) { return *this = *this / b; }

  // Lowest terms make equal values equal fields.
  friend bool operator==(const Rational& a, const Rational& b) = default;
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b);

 private:
  // fraction() of a den known not to be 0.
  static Rational reduced(Int128 num, Int128 den);
  static Rational reducedAny(Int128 num, Int128 den);

  Int128 num_ = 0;
  Int128 den_ = 1;
};

// "7", "-3", "-1/30": the numerator, and "/" with the denominator where it is not 1.
std::string toString(const Rational& value);
// The decimal digits of `value`, with "-" before a negative one.
std::string toString(Int128 value);

// The greatest common divisor of |a| and |b| (0 when both are 0).
Int128 gcd(Int128 a, Int128 b);
// gcd() in 128-bit arithmetic throughout, without the fast path for 64-bit values.
Int128 gcdAny(Int128 a, Int128 b);
// a * b, a + b, a - b; OverflowError when the result does not fit 127 bits and a sign.
Int128 checkedMultiply(Int128 a, Int128 b);
Int128 checkedAdd(Int128 a, Int128 b);
Int128 checkedSubtract(Int128 a, Int128 b);

}  // namespace number
