// Fractions and other exact values as texts, written through writeDigits.
#include "number/fraction_text.h"

#include "base/check.h"
#include "number/decimal.h"
#include "number/number_text.h"

namespace number {

namespace {

UInt128 magnitude(Int128 v) { return v < 0 ? -static_cast<UInt128>(v) : static_cast<UInt128>(v); }

// writeDigits' text of digits * 10^exponent, without the sign position when not negative.
void append(std::string& out, bool negative, uint64_t digits, int exponent) {
  char text[kDecimalTextMax + 8];
  char* const end = writeDigits(negative, digits, exponent, text);
  out.append(text[0] == ' ' ? text + 1 : text, end);
}

// The exponent that makes `den` (2^a 5^b) divide 10^places, or -1 for another denominator.
int decimalPlaces(UInt128 den) {
  int twos = 0;
  int fives = 0;
  for (; den % 2 == 0; den /= 2) ++twos;
  for (; den % 5 == 0; den /= 5) ++fives;
  return den == 1 ? (twos > fives ? twos : fives) : -1;
}

// The value's significant digits (at most kMostDigits) and their power of ten, when it is
// such a decimal.
bool asDecimal(const Rational& value, uint64_t& digits, int& exponent) {
  const int places = decimalPlaces(value.den());
  if (places < 0 || places >= static_cast<int>(kPowersOfTen.size())) return false;
  const UInt128 scale = static_cast<UInt128>(kPowersOfTen[places]) / value.den();
  UInt128 d = magnitude(value.num());
  if (d != 0 && scale > ~UInt128{0} / d) return false;
  d *= scale;
  exponent = -places;
  for (; d != 0 && d % 10 == 0; d /= 10) ++exponent;
  if (digitCount(d) > kMostDigits) return false;
  digits = static_cast<uint64_t>(d);
  return true;
}

// |num| / den rounded half up to kMostDigits significant digits: long division, one digit
// at a time, the remainder kept below 2^124 so that ten times it fits.
void rounded(UInt128 num, UInt128 den, uint64_t& digits, int& exponent) {
  while (den >= (UInt128{1} << 123)) num >>= 1, den >>= 1;
  UInt128 whole = num / den;
  UInt128 rest = num % den;
  exponent = 0;
  // Whole digits past kMostDigits + 1: drop them, keeping their count.
  while (digitCount(whole) > kMostDigits + 1) whole /= 10, ++exponent;
  // Then digits after the point until there are kMostDigits + 1.
  while (digitCount(whole) < kMostDigits + 1) {
    rest *= 10;
    whole = whole * 10 + rest / den;
    rest %= den;
    --exponent;
  }
  whole = (whole + 5) / 10;
  ++exponent;
  if (digitCount(whole) > kMostDigits) whole /= 10, ++exponent;
  digits = static_cast<uint64_t>(whole);
}

}  // namespace

std::string fractionText(const Rational& value) {
  const UInt128 num = magnitude(value.num());
  ICHIJI_CHECK(digitCount(num) <= kMostDigits && digitCount(value.den()) <= kMostDigits);
  std::string text;
  append(text, value.num() < 0, static_cast<uint64_t>(num), 0);
  if (!value.isWhole()) {
    text += '/';
    append(text, false, static_cast<uint64_t>(value.den()), 0);
  }
  return text;
}

std::string exactText(const Rational& value) {
  uint64_t digits = 0;
  int exponent = 0;
  std::string text;
  if (asDecimal(value, digits, exponent)) {
    append(text, value.sign() < 0, digits, exponent);
    return text;
  }
  if (digitCount(magnitude(value.num())) <= kMostDigits && digitCount(value.den()) <= kMostDigits) {
    return fractionText(value);
  }
  rounded(magnitude(value.num()), static_cast<UInt128>(value.den()), digits, exponent);
  text = "約";
  append(text, value.sign() < 0, digits, exponent);
  return text;
}

}  // namespace number
