// The text of an exact fraction for the reader: its decimal where it has one of at most
// kMostDigits significant digits, else "a/b", else the value with "約", every digit of
// each written by the number text's one writer (number_text.h).
#pragma once

#include <string>

#include "number/rational.h"

namespace number {

// "7", "-3/4": the numerator, and "/" with the denominator where it is not 1, each part
// written as decimalText writes a whole number; both parts have at most kMostDigits digits.
std::string fractionText(const Rational& value);

// `value` as a student is shown it: its decimal text ("0.03125", "-12") where it is a
// decimal of at most kMostDigits significant digits; else fractionText ("1/3") where both
// parts have at most kMostDigits digits; else "約" and the value rounded to kMostDigits
// significant digits. No sign position: "-" or nothing.
std::string exactText(const Rational& value);

}  // namespace number
