// Terms as practice mode's messages name them: a term of a line as the student typed it,
// or a computed value as a term, every number written by the number layer
// (number/number_text.h, number/fraction_text.h).
#pragma once

#include <string>

#include "practice/work_line.h"

namespace practice {

// Term `i` of `line` as typed, as it stands (inside its bracket, for a term in one): its
// coefficient (none for 1), "ｘ", and "/" with its denominator: "2ｘ", "ｘ/2", "-1.5", "1/3";
// with its sign changed when `negate`, and "+" before it when `withSign` and it is not
// negative.
std::string typedTerm(const WorkLine& line, int i, bool withSign, bool negate = false);

// An exact value as a term: "5ｘ", "-ｘ", "2ｘ/3", "7" (number::exactText), with "+" before
// it when `withSign` and it is not negative.
std::string valueTerm(const Rational& v, bool isX, bool withSign);

// An operand of "×" or "÷": a negative one or a fraction in brackets, "(-3)", "(ｘ/2)".
std::string operand(std::string text);
// The operand before "×" or "÷": a fraction in brackets, "(1/3)÷2", a negative one as it is.
std::string leadingOperand(std::string text);

}  // namespace practice
