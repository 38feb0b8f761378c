// Writing terms for messages through the number layer.
#include "practice/term_text.h"

#include <algorithm>

#include "number/fraction_text.h"
#include "number/number_text.h"

namespace practice {

namespace {

// A decimal without its sign position.
std::string unsignedText(number::Decimal d) { return number::decimalText(d.magnitude()).substr(1); }

// Expects `text` without a sign. A minus wins over `withSign`, so a negative term never gets "+"
// as well.
std::string withSignBefore(std::string text, bool negative, bool withSign) {
  if (negative || withSign) text.insert(text.begin(), negative ? '-' : '+');
  return text;
}

}  // namespace

std::string typedTerm(const WorkLine& line, int i, bool withSign, bool negate) {
  const model::Term& t = line.table().at(i);
  std::string text;
  // The 1 is dropped only before ｘ; a plain number 1 is still written out.
  if (!t.isX || !t.coef.isUnit()) text = unsignedText(t.coef);
  if (t.isX) text += "ｘ";
  if (!t.den.isZero()) {
    text += '/';
    text += unsignedText(t.den);
  }
  // The two flags act as an exclusive or: -3 with `negate` comes out as "3", or "+3" when
  // `withSign`.
  return withSignBefore(std::move(text), t.coef.isNegative() != negate, withSign);
}

std::string valueTerm(const Rational& v, bool isX, bool withSign) {
  const Rational magnitude = v.sign() < 0 ? -v : v;
  std::string text = number::exactText(magnitude);
  if (isX) {
    // A fraction's x after its numerator, as one is typed: "2ｘ/3", "ｘ/3".
    const size_t slash = std::min(text.find('/'), text.size());
    // Without a "/", `slash` is the text's length, so ｘ goes at the end.
    text.insert(slash, "ｘ");
    // Position 1 means the numerator is a single digit, so "1/3" becomes "ｘ/3" while "12" keeps
    // its leading 1.
    if (slash == 1 && text[0] == '1') text.erase(0, 1);
  }
  return withSignBefore(std::move(text), v.sign() < 0, withSign);
}

std::string operand(std::string text) {
  if (text.starts_with('-') || text.find('/') != std::string::npos) {
    text.insert(text.begin(), '(');
    text.push_back(')');
  }
  return text;
}

// Only a "/" sends the text on to operand(), so "-3" stays bare but "-1/3" becomes "(-1/3)".
std::string leadingOperand(std::string text) {
  return text.find('/') == std::string::npos ? text : operand(std::move(text));
}

}  // namespace practice
