// Writing exact values for messages.
#include "practice/value_text.h"

#include "number/digits.h"

namespace practice {

namespace {

constexpr int kDecimalPlaces = 4;

// The places of the decimal that v is, when it has at most kDecimalPlaces; otherwise -1.
int decimalPlaces(const Rational& v) {
  number::Int128 den = v.den();
  // Each pass takes one decimal place off the denominator: 8 goes 4, 2, 1, so 1/8 has 3 places. 32
  // is still 2 at the fourth place, so 1/32 gives -1.
  for (int places = 0; places <= kDecimalPlaces; ++places) {
    if (den == 1) return places;
    // Tens must go first, since a 2 and a 5 together cost one place: 20 goes 2, 1, which is 2
    // places, not 3.
    if (den % 10 == 0) {
      den /= 10;
    } else if (den % 2 == 0) {
      den /= 2;
    } else if (den % 5 == 0) {
      den /= 5;
    } else {
      return -1;
    }
  }
  return -1;  // more places than kDecimalPlaces
}

}  // namespace

std::string valueText(const Rational& v, bool asFraction) {
  const int places = asFraction ? 0 : decimalPlaces(v);
  // Covers whole numbers (0), values that are no short decimal (-1) and `asFraction`.
  if (places <= 0) return number::toString(v);
  // The denominator divides this power of ten, so `scaled` is whole and its numerator holds all
  // the digits.
  const Rational scaled = v * Rational(static_cast<int64_t>(number::kPowersOfTen[places]));
  const number::Int128 digits = scaled.num() < 0 ? -scaled.num() : scaled.num();
  std::string text = number::toString(digits);
  // Leaves at least one digit before the point: 1/20 has 2 places and digits "5", padded to "005"
  // and then "0.05".
  if (text.size() <= static_cast<size_t>(places)) {
    text.insert(0, static_cast<size_t>(places) + 1 - text.size(), '0');
  }
  text.insert(text.size() - static_cast<size_t>(places), 1, '.');
  // Added last, so that the minus isn't counted as a digit above.
  if (v.sign() < 0) text.insert(text.begin(), '-');
  return text;
}

std::string signedText(const Rational& v) {
  std::string text = valueText(v);
  if (v.sign() >= 0) text.insert(text.begin(), '+');
  return text;
}

std::string termText(const Rational& v, bool isX, bool withSign, bool asFraction) {
  std::string text;
  if (!isX) {
    text = valueText(v, asFraction);
  } else if (v == Rational(1)) {
    text = "ｘ";
  } else if (v == Rational(-1)) {
    text = "-ｘ";
  } else {
    text = valueText(v, asFraction) + "ｘ";
  }
  return withSign && v.sign() >= 0 ? "+" + text : text;
}

std::string operandText(const Rational& v, bool isX) {
  const std::string text = termText(v, isX, false);
  return v.sign() < 0 ? "(" + text + ")" : text;
}

}  // namespace practice
