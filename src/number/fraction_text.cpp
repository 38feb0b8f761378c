// Fractions and other exact values as texts, written through writeDigits.
#include "number/fraction_text.h"

#include <optional>

#include "base/check.h"
#include "number/decimal.h"
#include "number/number_text.h"

namespace number {

namespace {

UInt128 magnitude(Int128 v) { return v < 0 ? -static_cast<UInt128>(v) : static_cast<UInt128>(v); }

// decimalText of `value` without the sign position when it is not negative.
void append(std::string& out, Decimal value) {
  char text[kDecimalTextMax + 8];
  char* const end = writeDecimalText(value, text);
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

// The value as a Decimal, when it is a decimal that one holds (at most kMostDigits
// significant digits, a positional text no longer than the number text allows).
std::optional<Decimal> asDecimal(const Rational& value) {
  const int places = decimalPlaces(value.den());
  if (places < 0 || places >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
  const UInt128 scale = static_cast<UInt128>(kPowersOfTen[places]) / value.den();
  const UInt128 d = magnitude(value.num());
  if (d != 0 && scale > (static_cast<UInt128>(1) << 126) / d) return std::nullopt;
  const Int128 digits = static_cast<Int128>(d * scale);
  return Decimal::tryExact(value.num() < 0 ? -digits : digits, -places);
}

// |num| / den rounded half up to `most` significant digits: long division, one digit at
// a time, the remainder kept below 2^124 so that ten times it fits.
void rounded(UInt128 num, UInt128 den, int most, uint64_t& digits, int& exponent) {
  while (den >= (UInt128{1} << 123)) num >>= 1, den >>= 1;
  digits = 0;
  exponent = 0;
  // Below 2^-123 of the denominator's scale: 0 to every digit shown.
  if (num == 0) return;
  UInt128 whole = num / den;
  UInt128 rest = num % den;
  // Whole digits past most + 1: drop them, keeping their count.
  while (digitCount(whole) > most + 1) whole /= 10, ++exponent;
  // Then digits after the point until there are most + 1.
  while (digitCount(whole) < most + 1) {
    rest *= 10;
    whole = whole * 10 + rest / den;
    rest %= den;
    --exponent;
  }
  whole = (whole + 5) / 10;
  ++exponent;
  if (digitCount(whole) > most) whole /= 10, ++exponent;
  digits = static_cast<uint64_t>(whole);
}

}  // namespace

std::string fractionText(const Rational& value) {
  ICHIJI_CHECK(digitCount(magnitude(value.num())) <= kMostDigits &&
               digitCount(value.den()) <= kMostDigits);
  std::string text;
  append(text, Decimal::exact(value.num(), 0));
  if (!value.isWhole()) {
    text += '/';
    append(text, Decimal::exact(value.den(), 0));
  }
  return text;
}

std::string exactText(const Rational& value) {
  std::string text;
  if (const std::optional<Decimal> d = asDecimal(value)) {
    append(text, *d);
    return text;
  }
  if (digitCount(magnitude(value.num())) <= kMostDigits && digitCount(value.den()) <= kMostDigits) {
    return fractionText(value);
  }
  // Twelve digits where the number text holds them, else seven.
  std::optional<Decimal> about;
  for (const int most : {kMostDigits, kSevenDigits}) {
    uint64_t digits = 0;
    int exponent = 0;
    rounded(magnitude(value.num()), static_cast<UInt128>(value.den()), most, digits, exponent);
    const Int128 signedDigits = value.sign() < 0 ? -Int128{digits} : Int128{digits};
    if ((about = Decimal::tryExact(signedDigits, exponent))) break;
  }
  text = "約";
  if (about) append(text, *about);
  return text;
}

}  // namespace number
