// The steps' numbers: exact decimals, a whole number of digits times a power of ten. Every
// value the steps form from typed decimals is held exactly, and one that could not be shown
// with all its digits is refused with OverflowError instead of being rounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/check.h"
#include "number/numbers.h"
#include "number/rational.h"

namespace number {

// The most significant digits a number may have: the tutor shows every digit of it.
inline constexpr int kMostDigits = 12;
// The significant digits of an approximation below 10^7, and of one in the exponent form.
inline constexpr int kSevenDigits = 7;
// The longest text of a number written positionally, without its sign
// ("0.000000000000000001", "12345678901234567890"): every Decimal's text, and an
// approximation's unless it is written with the exponent.
inline constexpr int kLongestPositional = 20;

// The characters of digits * 10^exponent written positionally without a sign, for `count`
// digits from a nonzero first to a nonzero last: "0." and zeros before a number below 1.
constexpr int64_t positionalLength(int count, int64_t exponent) {
  const int64_t first = exponent + count - 1;
  return exponent >= 0 ? count + exponent : (first >= 0 ? count + 1 : 1 - first + count);
}

// digits * 10^exponent in one form only: a whole number below 10^18 has the exponent 0,
// any other value has digits without a trailing zero. So a value is whole exactly when its
// exponent is not negative, and equal values have equal fields.
class Decimal {
 public:
  constexpr Decimal() = default;
  // A whole number of at most kMostDigits digits.
  constexpr Decimal(int whole) : digits_(whole) {}  // NOLINT: a whole number is a decimal
  // No binary fraction is taken for a decimal: write 0.1_dec (number_text.h).
  Decimal(double) = delete;

  // digits * 10^exponent; nothing when it has more than kMostDigits significant digits or
  // a positional text longer than kLongestPositional (it would need an exponent).
  static std::optional<Decimal> tryExact(Int128 digits, int exponent);
  // tryExact, or OverflowError.
  static Decimal exact(Int128 digits, int exponent);

  int64_t digits() const { return digits_; }
  int exponent() const { return exponent_; }
  bool isWhole() const { return exponent_ >= 0; }
  bool isZero() const { return digits_ == 0; }
  // -1, 0 or 1, without a branch: the signs of the terms in a row follow no pattern.
  int sign() const { return (digits_ > 0) - (digits_ < 0); }
  bool isNegative() const { return digits_ < 0; }
  // Whether the value is 1 or -1.
  bool isUnit() const { return exponent_ == 0 && (digits_ == 1 || digits_ == -1); }
  Decimal magnitude() const {
    const int64_t negative = digits_ >> 63;  // -1 or 0
    return raw((digits_ ^ negative) - negative, exponent_);
  }

  friend Decimal operator-(Decimal a) {
    a.digits_ = -a.digits_;
    return a;
  }
  friend bool operator==(const Decimal&, const Decimal&) = default;

  // The exact sum and product; OverflowError where tryExact gives nothing.
  friend Decimal operator*(Decimal a, Decimal b);
  friend Decimal operator+(Decimal a, Decimal b);
  friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }

 private:
  // Below this every whole number is a Decimal of exponent 0 as it is.
  static constexpr auto kSmall = static_cast<int64_t>(kPowersOfTen[kMostDigits]);
  static constexpr Decimal raw(int64_t digits, int exponent) {
    Decimal d;
    d.digits_ = digits;
    d.exponent_ = exponent;
    return d;
  }
  static Decimal multiplyAny(Decimal a, Decimal b);
  static Decimal addAny(Decimal a, Decimal b);
  friend std::optional<Decimal> decimalQuotient(Decimal num, Decimal den, int most);

  int64_t digits_ = 0;
  int32_t exponent_ = 0;
};

inline Decimal operator*(Decimal a, Decimal b) {
  // Whole numbers, nearly every operand, in one multiplication.
  int64_t product;
  if ((a.exponent_ | b.exponent_) == 0 && !__builtin_mul_overflow(a.digits_, b.digits_, &product) &&
      product > -Decimal::kSmall && product < Decimal::kSmall) [[likely]] {
    return Decimal::raw(product, 0);
  }
  return Decimal::multiplyAny(a, b);
}

inline Decimal operator+(Decimal a, Decimal b) {
  const int64_t sum = a.digits_ + b.digits_;  // both below 10^18: no overflow
  if ((a.exponent_ | b.exponent_) == 0 && sum > -Decimal::kSmall && sum < Decimal::kSmall)
      [[likely]] {
    return Decimal::raw(sum, 0);
  }
  return Decimal::addAny(a, b);
}

// The significant digits of `value`: 0 for 0, 1 for 5000 and for 0.005.
int significantDigits(Decimal value);
// Whether value / divisor is an integer; divisor is not 0.
inline bool isMultipleOf(Decimal value, Decimal divisor);
// isMultipleOf() for every value, without the fast path for whole numbers.
bool isMultipleOfAny(Decimal value, Decimal divisor);
// num / den when that is a decimal of at most `most` significant digits; den is not 0.
inline std::optional<Decimal> decimalQuotient(Decimal num, Decimal den, int most);
// decimalQuotient() for every value, without the fast path for whole numbers.
std::optional<Decimal> decimalQuotientAny(Decimal num, Decimal den, int most);
// An approximate value, as the text after "約" shows it: digits * 10^exponent, the digits
// at most kLongestPositional of them and 0 only for 0.
struct Approximation {
  bool negative = false;
  UInt128 digits = 0;
  int exponent = 0;
  bool operator==(const Approximation&) const = default;
};
// num / den correctly rounded (half to even): to the units when its magnitude is 10^7 or
// more and the units take at most kLongestPositional digits, else to kSevenDigits
// significant digits. den is not 0.
Approximation approximateQuotient(Decimal num, Decimal den);
// The exact fraction; OverflowError when it does not fit 128 bits.
Rational toRational(Decimal value);

inline bool isMultipleOf(Decimal value, Decimal divisor) {
  ICHIJI_CHECK(!divisor.isZero());
  // Whole numbers, nearly every pair the steps test: one remainder. Both are below 10^18.
  if ((value.exponent() | divisor.exponent()) == 0) [[likely]] {
    return value.digits() % divisor.digits() == 0;
  }
  return isMultipleOfAny(value, divisor);
}

inline std::optional<Decimal> decimalQuotient(Decimal num, Decimal den, int most) {
  ICHIJI_CHECK(!den.isZero());
  // A whole number below 10^kMostDigits that a whole number divides, as nearly every
  // quotient the steps take: one division, whose result is no larger, so has at most
  // kMostDigits digits. (A larger `num` may hold fewer significant digits than its quotient:
  // 191000019100000000 / 32.)
  if ((num.exponent_ | den.exponent_) == 0 && most >= kMostDigits &&
      num.digits_ < Decimal::kSmall && num.digits_ > -Decimal::kSmall &&
      num.digits_ % den.digits_ == 0) [[likely]] {
    return Decimal::raw(num.digits_ / den.digits_, 0);
  }
  return decimalQuotientAny(num, den, most);
}

}  // namespace number
