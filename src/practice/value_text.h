// Exact values as the practice mode's messages write them: a whole number, a decimal of
// at most four places, or a fraction; "ｘ" after the coefficient of an x term.
#pragma once

#include <string>

#include "number/rational.h"

namespace practice {

using number::Rational;

// "7", "-3", "0.25", "1/3", "-5/6"; "1/4" for 0.25 when `asFraction`.
std::string valueText(const Rational& v, bool asFraction = false);
// valueText with "+" before a value that is not negative: "+7", "-3".
std::string signedText(const Rational& v);
// A term: "2ｘ", "ｘ", "-ｘ", "1/3ｘ" for an x term, valueText for a number; with "+"
// before it when `withSign` and it is not negative; as a fraction, never a decimal, when
// `asFraction` (a term typed with a denominator).
std::string termText(const Rational& v, bool isX, bool withSign, bool asFraction = false);
// An operand of "×" or "÷": a negative one in parentheses, "(-3)", "(-2ｘ)".
std::string operandText(const Rational& v, bool isX);

}  // namespace practice
