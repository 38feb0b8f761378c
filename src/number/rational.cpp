// Exact fractions in 128 bits.
#include "number/rational.h"

#include <algorithm>
#include <numeric>

namespace number {

namespace {

// The most negative value has no magnitude; refusing it keeps every negation exact.
constexpr Int128 kMin = static_cast<Int128>(UInt128{1} << 127);

Int128 magnitude(Int128 v) {
  if (v == kMin) [[unlikely]] {
    throw OverflowError();
  }
  return v < 0 ? -v : v;
}

}  // namespace

Int128 gcd(Int128 a, Int128 b) {
  a = magnitude(a);
  b = magnitude(b);
  // Both in 64 bits, as nearly every pair is: a 128-bit remainder is a call.
  if (((a | b) >> 63) == 0) [[likely]] {
    return static_cast<Int128>(std::gcd(static_cast<uint64_t>(a), static_cast<uint64_t>(b)));
  }
  return gcdAny(a, b);
}

Int128 gcdAny(Int128 a, Int128 b) {
  a = magnitude(a);
  b = magnitude(b);
  while (b != 0) {
    const Int128 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

Int128 checkedMultiply(Int128 a, Int128 b) {
  Int128 r;
  if (__builtin_mul_overflow(a, b, &r) || r == kMin) [[unlikely]] {
    throw OverflowError();
  }
  return r;
}

Int128 checkedAdd(Int128 a, Int128 b) {
  Int128 r;
  if (__builtin_add_overflow(a, b, &r) || r == kMin) [[unlikely]] {
    throw OverflowError();
  }
  return r;
}

Int128 checkedSubtract(Int128 a, Int128 b) {
  Int128 r;
  if (__builtin_sub_overflow(a, b, &r) || r == kMin) [[unlikely]] {
    throw OverflowError();
  }
  return r;
}

// Out of line, with gcd's fast path inlined here: measured, fewer instructions than this
// inlined into operator+ and the others.
[[gnu::noinline]] Rational Rational::reduced(Int128 num, Int128 den) {
  magnitude(num);
  magnitude(den);
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const Int128 g = gcd(num, den);
  Rational r;
  r.num_ = num / g;
  r.den_ = den / g;
  return r;
}

Rational Rational::decimal(Int128 digits, int exponent) {
  const int64_t places = exponent < 0 ? -int64_t{exponent} : exponent;
  // 10^39 and beyond do not fit.
  if (places >= std::ssize(kPowersOfTen)) throw OverflowError();
  const Int128 scale = kPowersOfTen[static_cast<size_t>(places)];
  if (exponent < 0) return reduced(digits, scale);
  // A whole number is in lowest terms as it stands.
  Rational whole;
  whole.num_ = checkedMultiply(digits, scale);
  return whole;
}

Rational operator+(const Rational& a, const Rational& b) {
  // Over the denominators' least common multiple, so that sums of like fractions stay small.
  const Int128 g = gcd(a.den_, b.den_);
  const Int128 da = b.den_ / g;
  const Int128 db = a.den_ / g;
  return Rational::reduced(checkedAdd(checkedMultiply(a.num_, da), checkedMultiply(b.num_, db)),
                           checkedMultiply(a.den_, da));
}

Rational operator-(const Rational& a) {
  Rational r = a;
  r.num_ = -a.num_;
  return r;
}

Rational operator-(const Rational& a, const Rational& b) { return a + -b; }

Rational operator*(const Rational& a, const Rational& b) {
  // Cross-reduced first: the product of two fractions in lowest terms needs no other cut.
  const Int128 g1 = gcd(a.num_, b.den_);
  const Int128 g2 = gcd(b.num_, a.den_);
  if (g1 == 0 || g2 == 0) return Rational();  // a numerator is 0
  Rational r;
  r.num_ = checkedMultiply(a.num_ / g1, b.num_ / g2);
  r.den_ = checkedMultiply(a.den_ / g2, b.den_ / g1);
  return r;
}

Rational operator/(const Rational& a, const Rational& b) {
  ICHIJI_CHECK_ALWAYS(b.num_ != 0);
  return a * Rational::reduced(b.den_, b.num_);
}

std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
  const Int128 left = checkedMultiply(a.num_, b.den_);
  const Int128 right = checkedMultiply(b.num_, a.den_);
  return left < right
             ? std::strong_ordering::less
             : (left > right ? std::strong_ordering::greater : std::strong_ordering::equal);
}

std::string toString(Int128 value) {
  std::string digits;
  const bool negative = value < 0;
  Int128 rest = magnitude(value);
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(rest % 10)));
    rest /= 10;
  } while (rest != 0);
  if (negative) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string toString(const Rational& value) {
  std::string text = toString(value.num());
  if (value.isWhole()) return text;
  text += '/';
  text += toString(value.den());
  return text;
}

}  // namespace number
