// Exact fractions in 128 bits, with a 64-bit path where every part fits.
#include "number/rational.h"

#include <algorithm>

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

// Whether every value is held in 64 bits.
template <typename... Values>
bool fits64(Values... values) {
  return ((static_cast<int64_t>(values) == values) && ...);
}

uint64_t magnitude64(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Euclid's loop in 64 bits: one hardware remainder a step.
uint64_t gcd64(uint64_t a, uint64_t b) {
  while (b != 0) {
    const uint64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

}  // namespace

Int128 gcd(Int128 a, Int128 b) {
  a = magnitude(a);
  b = magnitude(b);
  // Both in 64 bits, as nearly every pair is: a 128-bit remainder is a call.
  if (((a | b) >> 63) == 0) [[likely]] {
    return static_cast<Int128>(gcd64(static_cast<uint64_t>(a), static_cast<uint64_t>(b)));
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

// Out of line: measured, fewer instructions than this inlined into operator+ and the others;
// the 128-bit paths are kept out of line too, so that the 64-bit ones save no registers.
[[gnu::noinline]] Rational Rational::reduced(Int128 num, Int128 den) {
  if (fits64(num) && fits64(den)) [[likely]] {
    const auto n = static_cast<int64_t>(num);
    const auto d = static_cast<int64_t>(den);
    uint64_t un = magnitude64(n);
    uint64_t ud = magnitude64(d);
    const uint64_t g = gcd64(un, ud);  // not 0: ud is not
    un /= g;
    ud /= g;
    Rational r;
    r.num_ = (n < 0) != (d < 0) ? -static_cast<Int128>(un) : static_cast<Int128>(un);
    r.den_ = static_cast<Int128>(ud);
    return r;
  }
  return reducedAny(num, den);
}

Rational Rational::fractionAny(Int128 num, Int128 den) {
  ICHIJI_CHECK_ALWAYS(den != 0);
  return reducedAny(num, den);
}

[[gnu::noinline]] Rational Rational::reducedAny(Int128 num, Int128 den) {
  magnitude(num);
  magnitude(den);
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const Int128 g = gcdAny(num, den);
  Rational r;
  r.num_ = num / g;
  r.den_ = den / g;
  return r;
}

Rational Rational::decimal(Int128 digits, int exponent) {
  // A whole number as typed, the most common case; checkedMultiply's check costs more.
  if (exponent == 0 && fits64(digits)) [[likely]] {
    Rational whole;
    whole.num_ = digits;
    return whole;
  }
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
  if (fits64(a.num_, a.den_, b.num_, b.den_)) [[likely]] {
    const auto an = static_cast<int64_t>(a.num_);
    const auto bn = static_cast<int64_t>(b.num_);
    Rational r;
    if ((a.den_ | b.den_) == 1) {  // both whole
      r.num_ = Int128{an} + bn;
      return r;
    }
    // Each product of two 64-bit parts fits 127 bits, and so does their sum.
    const auto ad = static_cast<uint64_t>(a.den_);
    const auto bd = static_cast<uint64_t>(b.den_);
    const uint64_t g = gcd64(ad, bd);
    const auto da = static_cast<int64_t>(bd / g);
    const auto db = static_cast<int64_t>(ad / g);
    return Rational::reduced(Int128{an} * da + Int128{bn} * db, static_cast<Int128>(ad) * da);
  }
  return addAny(a, b);
}

[[gnu::noinline]] Rational addAny(const Rational& a, const Rational& b) {
  // Over the denominators' least common multiple, so that sums of like fractions stay small.
  const Int128 g = gcdAny(a.den_, b.den_);
  const Int128 da = b.den_ / g;
  const Int128 db = a.den_ / g;
  return Rational::reducedAny(checkedAdd(checkedMultiply(a.num_, da), checkedMultiply(b.num_, db)),
                              checkedMultiply(a.den_, da));
}

Rational operator-(const Rational& a, const Rational& b) { return a + -b; }

Rational operator*(const Rational& a, const Rational& b) {
  if (fits64(a.num_, a.den_, b.num_, b.den_)) [[likely]] {
    const auto an = static_cast<int64_t>(a.num_);
    const auto bn = static_cast<int64_t>(b.num_);
    Rational r;
    if ((a.den_ | b.den_) == 1) {  // both whole
      r.num_ = Int128{an} * bn;
      return r;
    }
    // Cross-reduced first, as multiplyAny; the quotients' products fit 127 bits.
    const auto ad = static_cast<uint64_t>(a.den_);
    const auto bd = static_cast<uint64_t>(b.den_);
    const uint64_t g1 = gcd64(magnitude64(an), bd);  // not 0: bd is not
    const uint64_t g2 = gcd64(magnitude64(bn), ad);
    r.num_ = Int128{an / static_cast<int64_t>(g1)} * (bn / static_cast<int64_t>(g2));
    r.den_ = static_cast<Int128>(ad / g2) * (bd / g1);
    return r;
  }
  return multiplyAny(a, b);
}

[[gnu::noinline]] Rational multiplyAny(const Rational& a, const Rational& b) {
  // Cross-reduced first: the product of two fractions in lowest terms needs no other cut.
  const Int128 g1 = gcdAny(a.num_, b.den_);
  const Int128 g2 = gcdAny(b.num_, a.den_);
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
  if (fits64(a.num_, a.den_, b.num_, b.den_)) [[likely]] {
    return Int128{static_cast<int64_t>(a.num_)} * static_cast<int64_t>(b.den_) <=>
           Int128{static_cast<int64_t>(b.num_)} * static_cast<int64_t>(a.den_);
  }
  return compareAny(a, b);
}

[[gnu::noinline]] std::strong_ordering compareAny(const Rational& a, const Rational& b) {
  const Int128 left = checkedMultiply(a.num_, b.den_);
  const Int128 right = checkedMultiply(b.num_, a.den_);
  return left < right
             ? std::strong_ordering::less
             : (left > right ? std::strong_ordering::greater : std::strong_ordering::equal);
}

std::string toString(Int128 value) {
  if (fits64(value)) [[likely]] {
    return std::to_string(static_cast<int64_t>(value));
  }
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
