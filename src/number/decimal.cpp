// Exact decimals: the forms other than small whole numbers, and the tests and quotients
// that the steps make on them.
#include "number/decimal.h"

#include <algorithm>

namespace number {

namespace {

Int128 abs128(Int128 v) { return v < 0 ? -v : v; }

// 10^k mod m, m > 0.
Int128 powerOfTenModulo(int k, Int128 m) {
  Int128 result = 1 % m;
  Int128 base = 10 % m;
  // m is below 10^18, so every product below fits 128 bits.
  for (; k > 0; k >>= 1) {
    if (k & 1) result = result * base % m;
    base = base * base % m;
  }
  return result;
}

}  // namespace

std::optional<Decimal> Decimal::tryExact(Int128 digits, int exponent) {
  if (digits == 0) return Decimal();
  int count = 0;
  if (digits > -(Int128{1} << 62) && digits < (Int128{1} << 62)) {
    // In 64 bits, as nearly every value is: 128-bit divisions are calls.
    int64_t d = static_cast<int64_t>(digits);
    while (d % 10 == 0) {
      d /= 10;
      ++exponent;
    }
    digits = d;
    count = digitCount(d < 0 ? 0 - static_cast<uint64_t>(d) : static_cast<uint64_t>(d));
  } else {
    while (digits % 10 == 0) {
      digits /= 10;
      ++exponent;
    }
    count = digitCount(static_cast<UInt128>(abs128(digits)));
  }
  if (count > kMostDigits) return std::nullopt;
  if (positionalLength(count, exponent) > kLongestPositional) return std::nullopt;
  // A whole number below 10^18 takes the exponent 0.
  if (exponent > 0 && count + exponent <= 18) {
    digits *= kPowersOfTen[exponent];
    exponent = 0;
  }
  return raw(static_cast<int64_t>(digits), exponent);
}

Decimal Decimal::exact(Int128 digits, int exponent) {
  const std::optional<Decimal> d = tryExact(digits, exponent);
  if (!d) throw OverflowError();
  return *d;
}

Decimal Decimal::multiplyAny(Decimal a, Decimal b) {
  // Both have at most 18 digits, so the product fits 128 bits.
  return exact(Int128{a.digits_} * b.digits_, a.exponent_ + b.exponent_);
}

Decimal Decimal::addAny(Decimal a, Decimal b) {
  if (a.digits_ == 0) return b;
  if (b.digits_ == 0) return a;
  if (a.exponent_ < b.exponent_) std::swap(a, b);
  // Over the smaller exponent: a's digits move up by the difference. Past 19 places the sum
  // has more digits than any Decimal.
  const int64_t shift = int64_t{a.exponent_} - b.exponent_;
  if (shift > 19) throw OverflowError();
  return exact(Int128{a.digits_} * kPowersOfTen[static_cast<int>(shift)] + b.digits_, b.exponent_);
}

int significantDigits(Decimal value) {
  int64_t d = value.digits() < 0 ? -value.digits() : value.digits();
  if (d == 0) return 0;
  while (d % 10 == 0) d /= 10;
  return digitCount(static_cast<uint64_t>(d));
}

bool isMultipleOfAny(Decimal value, Decimal divisor) {
  ICHIJI_CHECK(!divisor.isZero());
  if (value.exponent() == 0 && divisor.exponent() == 0) {
    // divisor is not 0, and both are below 10^18: no overflow.
    return value.digits() % divisor.digits() == 0;
  }
  if (value.isZero()) return true;
  const Int128 v = abs128(value.digits());
  const Int128 d = abs128(divisor.digits());
  const int64_t k = int64_t{value.exponent()} - divisor.exponent();
  if (k >= 0) return v % d * powerOfTenModulo(static_cast<int>(k), d) % d == 0;
  // d * 10^-k must divide v, which is below 10^18.
  if (-k > 18) return false;
  const Int128 scaled = d * kPowersOfTen[-k];
  return scaled <= v && v % scaled == 0;
}

std::optional<Decimal> decimalQuotientAny(Decimal num, Decimal den, int most) {
  ICHIJI_CHECK(!den.isZero());
  if (num.isZero()) return Decimal();
  Int128 p = num.digits();
  Int128 q = den.digits();
  if (q < 0) {
    p = -p;
    q = -q;
  }
  const Int128 g = gcd(p, q);
  p /= g;
  q /= g;
  // p/q is a decimal exactly when q has no prime factors but 2 and 5.
  int twos = 0;
  int fives = 0;
  for (; q % 2 == 0; q /= 2) ++twos;
  for (; q % 5 == 0; q /= 5) ++fives;
  if (q != 1) return std::nullopt;
  // p / (2^twos 5^fives) = p * 2^(m - twos) * 5^(m - fives) / 10^m.
  const int m = std::max(twos, fives);
  // Beyond this p, over a power of ten of at most 18 digits, has too many digits.
  const Int128 limit = kPowersOfTen[kMostDigits + 1 + 18];
  for (int i = twos; i < m; ++i) {
    p *= 2;
    if (abs128(p) >= limit) return std::nullopt;
  }
  for (int i = fives; i < m; ++i) {
    p *= 5;
    if (abs128(p) >= limit) return std::nullopt;
  }
  const std::optional<Decimal> quotient = Decimal::tryExact(p, num.exponent() - den.exponent() - m);
  if (!quotient || significantDigits(*quotient) > most) return std::nullopt;
  return quotient;
}

namespace {

// |n| * 10^shift / |d| rounded half to even; the quotient has at most 21 digits and |d| at
// most 18, so no product leaves 128 bits.
Int128 roundedShifted(Int128 n, Int128 d, int shift) {
  const Int128 top = shift >= 0 ? n * kPowersOfTen[shift] : n;
  const Int128 bottom = shift >= 0 ? d : d * kPowersOfTen[-shift];
  const Int128 q = top / bottom;
  const Int128 rest = top % bottom;
  return q + (2 * rest > bottom || (2 * rest == bottom && q % 2 != 0) ? 1 : 0);
}

}  // namespace

Approximation approximateQuotient(Decimal num, Decimal den) {
  ICHIJI_CHECK(!den.isZero());
  if (num.isZero()) return {};
  const Int128 n = abs128(num.digits());
  const Int128 d = abs128(den.digits());
  const int scale = num.exponent() - den.exponent();
  // The power of ten of the quotient's first digit: from the digit counts, or one less.
  int first = digitCount(static_cast<UInt128>(n)) - digitCount(static_cast<UInt128>(d)) + scale;
  const int k = scale - first;  // n * 10^k >= d exactly when the quotient is 10^first or more
  if (k >= 0 ? n * kPowersOfTen[k] < d : n < d * kPowersOfTen[-k]) --first;
  // The power of ten of the last digit kept.
  const bool units = first >= kSevenDigits && first < kLongestPositional;
  const int last = units ? 0 : first - (kSevenDigits - 1);
  return {.negative = num.isNegative() != den.isNegative(),
          .digits = static_cast<UInt128>(roundedShifted(n, d, scale - last)),
          .exponent = last};
}

Rational toRational(Decimal value) { return Rational::decimal(value.digits(), value.exponent()); }

}  // namespace number
