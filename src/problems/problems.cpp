// The problem generator: each level is a few textbook forms of equation; a form draws its
// numbers, and the problem is kept when its exact answer is what the level promises.
#include "problems/problems.h"

#include <array>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "base/check.h"
#include "number/fraction_text.h"
#include "number/linear.h"
#include "number/rational.h"

namespace problems {

uint32_t Draw::next() {
  // splitmix64: integer arithmetic only, so every host draws the same bits.
  state_ += 0x9E3779B97F4A7C15u;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  return static_cast<uint32_t>(z >> 32);
}

int Draw::between(int lo, int hi) {
  if (lo > hi) throw std::invalid_argument("Draw::between: lo > hi");
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Draws past the last whole multiple of span are drawn again, so that every value is
  // equally likely.
  const uint64_t bound = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
  for (;;) {
    const uint64_t bits = next();
    if (bits < bound) return static_cast<int>(lo + static_cast<int64_t>(bits % span));
  }
}

namespace {

using number::Int128;
using number::Linear;
using number::Rational;

// How the numbers of a problem are written.
enum class Style { kFraction, kDecimal };

// A number as a term or a bracket's factor: "5", "-1/2", "0.4", through the number layer's
// texts; a decimal style is only given values that are short decimals.
std::string numberText(const Rational& value, Style style) {
  if (style == Style::kFraction) return number::fractionText(value);
  const std::string text = number::exactText(value);
  ICHIJI_CHECK(text.find('/') == std::string::npos);
  return text;
}

// An x term: "x", "-x", "3x", "2x/3", "-x/4", "0.5x".
std::string xText(const Rational& coef, Style style) {
  if (coef == 1) return "x";
  if (coef == -1) return "-x";
  if (coef.isWhole() || style == Style::kDecimal) return numberText(coef, style) + "x";
  const Int128 num = coef.num();
  const std::string head = num == 1 ? "" : num == -1 ? "-" : number::fractionText(Rational(num));
  return head + "x/" + number::fractionText(Rational(coef.den()));
}

// Part of an equation: its text and its value.
struct Expr {
  std::string text;
  Linear value;
};

Expr xTerm(const Rational& coef, Style style = Style::kFraction) {
  return {xText(coef, style), {coef, 0}};
}
Expr numTerm(const Rational& value, Style style = Style::kFraction) {
  return {numberText(value, style), {0, value}};
}

// `a` followed by `b` with b's own sign: "3x" and "-5" give "3x-5", "3x" and "5" "3x+5".
Expr plus(Expr a, const Expr& b) {
  if (b.text.empty()) throw std::logic_error("plus: an empty term");
  if (b.text[0] != '-') a.text += '+';
  a.text += b.text;
  a.value += b.value;
  return a;
}

// k(inner): "3(x-2)", "-(x+1)", "(x+1)", "0.2(x+3)".
Expr times(const Rational& k, const Expr& inner, Style style = Style::kFraction) {
  const std::string head = k == 1 ? "" : k == -1 ? "-" : numberText(k, style);
  return {head + "(" + inner.text + ")", inner.value * k};
}

// A bracket over d: "(x+1)/3", "-2(x-1)/3".
Expr over(const Expr& bracket, int d) {
  if (bracket.text.empty() || bracket.text.back() != ')' || d < 2) {
    throw std::logic_error("over: not a bracket over a whole divisor");
  }
  return {bracket.text + "/" + std::to_string(d), bracket.value / d};
}

struct Equation {
  Expr left;
  Expr right;
};

// A whole number of magnitude lo..hi with either sign.
int signedBetween(Draw& d, int lo, int hi) {
  const int magnitude = d.between(lo, hi);
  return d.between(0, 1) == 0 ? magnitude : -magnitude;
}

// Mostly positive: a leading coefficient is negative one time in four.
int mostlyPositive(Draw& d, int lo, int hi) {
  const int magnitude = d.between(lo, hi);
  return d.between(0, 3) == 0 ? -magnitude : magnitude;
}

// A decimal of one place that is not whole, magnitude 0.1..hi/10 with either sign.
Rational tenths(Draw& d, int hi, bool positive = false) {
  int digits = d.between(1, hi);
  if (digits % 10 == 0) digits += d.between(1, 9);
  if (!positive && d.between(0, 1) == 0) digits = -digits;
  return Rational::decimal(digits, -1);
}

// A number of a decimal problem: whole one time in three, else a decimal of one place.
Rational decimalNumber(Draw& d, int hi) {
  if (d.between(0, 2) == 0) return signedBetween(d, 1, hi / 10 > 0 ? hi / 10 : 1);
  return tenths(d, hi);
}

int denominator(Draw& d) { return d.between(2, 6); }

// A coefficient over 2..6 that is not whole: "x/3", "2x/5", "-3x/4"; magnitude up to
// `maxNum` over its denominator, negative one time in four (or, `signed`, in two).
Rational fractionCoef(Draw& d, int maxNum, bool isSigned = false) {
  const int den = denominator(d);
  int num = isSigned ? signedBetween(d, 1, maxNum) : mostlyPositive(d, 1, maxNum);
  if (num % den == 0) num += num > 0 ? 1 : -1;
  return Rational::fraction(num, den);
}

// Every draw of a form is a statement of its own, in the order written: the order in which
// a call's arguments are evaluated is not fixed, and the native and the web compilers
// choose differently.
using Form = Equation (*)(Draw&);

// x terms and numbers drawn in turn: "ax", "b".
Expr drawX(Draw& d, int lo, int hi, bool leading) {
  return xTerm(leading ? mostlyPositive(d, lo, hi) : signedBetween(d, lo, hi));
}
Expr drawNumber(Draw& d, int hi) { return numTerm(signedBetween(d, 1, hi)); }

// Level 1: ax=b.
constexpr Form kLevel1[] = {
    [](Draw& d) -> Equation {
      Expr left = drawX(d, 2, 9, true);
      Expr right = drawNumber(d, 40);
      return {left, right};
    },
};

// Level 2: ax+b=c, and x on both sides.
constexpr Form kLevel2[] = {
    [](Draw& d) -> Equation {
      const Expr b = drawNumber(d, 15);
      return {plus(xTerm(1), b), drawNumber(d, 20)};
    },
    [](Draw& d) -> Equation {
      const Expr a = drawX(d, 2, 9, true);
      const Expr b = drawNumber(d, 15);
      return {plus(a, b), drawNumber(d, 30)};
    },
    [](Draw& d) -> Equation {
      const Expr b = numTerm(d.between(1, 15));
      const Expr a = drawX(d, 1, 9, false);
      return {plus(b, a), drawNumber(d, 30)};
    },
    [](Draw& d) -> Equation {
      const Expr a = drawX(d, 1, 9, true);
      const Expr c = drawX(d, 1, 9, false);
      const Expr e = drawNumber(d, 30);
      return {a, plus(c, e)};
    },
    [](Draw& d) -> Equation {
      const Expr a = drawX(d, 1, 9, true);
      const Expr b = drawNumber(d, 15);
      const Expr c = drawX(d, 1, 9, false);
      const Expr e = drawNumber(d, 20);
      return {plus(a, b), plus(c, e)};
    },
};

// Level 3: brackets. What stands inside one: "x+3", "2x-5".
Expr linear(Draw& d, int maxCoef, int maxConstant) {
  const Expr a = xTerm(d.between(1, maxCoef));
  const Expr b = drawNumber(d, maxConstant);
  return plus(a, b);
}

// A denominator 2..6 that has no factor in common with `k`, so that k(...)/d is not
// reduced at a glance.
int coprimeDenominator(Draw& d, int k) {
  int den = denominator(d);
  while (std::gcd(k, den) != 1) den = den == 6 ? 2 : den + 1;
  return den;
}

constexpr Form kLevel3[] = {
    [](Draw& d) -> Equation {
      const int k = mostlyPositive(d, 2, 6);
      const Expr inner = linear(d, 1, 9);
      return {times(k, inner), drawNumber(d, 40)};
    },
    [](Draw& d) -> Equation {
      const int k = mostlyPositive(d, 2, 5);
      const Expr inner = linear(d, 4, 9);
      const Expr c = drawX(d, 1, 9, false);
      const Expr e = drawNumber(d, 20);
      return {times(k, inner), plus(c, e)};
    },
    [](Draw& d) -> Equation {
      const int k = d.between(0, 2) == 0 ? -1 : signedBetween(d, 2, 5);
      const Expr a = drawX(d, 1, 9, true);
      const Expr inner = linear(d, 4, 9);
      return {plus(a, times(k, inner)), drawNumber(d, 30)};
    },
    [](Draw& d) -> Equation {
      const int k = d.between(2, 6);
      const Expr left = linear(d, 3, 9);
      const int m = d.between(2, 6);
      const Expr right = linear(d, 3, 9);
      return {times(k, left), times(m, right)};
    },
    [](Draw& d) -> Equation {
      const int k = d.between(0, 2) == 0 ? 1 : d.between(2, 5);
      const Expr b = numTerm(d.between(1, 20));
      const Expr inner = linear(d, 3, 9);
      return {plus(b, times(-k, inner)), drawNumber(d, 20)};
    },
};

// Level 4: fractions.
constexpr Form kLevel4[] = {
    [](Draw& d) -> Equation {
      const Expr a = xTerm(fractionCoef(d, 5));
      return {a, drawNumber(d, 12)};
    },
    [](Draw& d) -> Equation {
      const Expr a = xTerm(fractionCoef(d, 3));
      const Expr b = drawNumber(d, 9);
      return {plus(a, b), drawNumber(d, 12)};
    },
    [](Draw& d) -> Equation {
      const int d1 = denominator(d);
      int d2 = denominator(d);
      if (d2 == d1) d2 = d1 == 6 ? 2 : d1 + 1;
      const int sign = signedBetween(d, 1, 1);
      const Expr e = drawNumber(d, 6);
      return {plus(xTerm(Rational::fraction(1, d1)), xTerm(Rational::fraction(sign, d2))), e};
    },
    [](Draw& d) -> Equation {
      const Expr left = linear(d, 1, 9);
      const int d1 = denominator(d);
      const Expr right = linear(d, 2, 9);
      const int d2 = denominator(d);
      return {over(times(1, left), d1), over(times(1, right), d2)};
    },
    [](Draw& d) -> Equation {
      const Expr inner = linear(d, 4, 9);
      const int den = denominator(d);
      return {over(times(1, inner), den), drawNumber(d, 9)};
    },
    [](Draw& d) -> Equation {
      const Expr a = xTerm(fractionCoef(d, 3));
      const Expr b = drawNumber(d, 9);
      const Expr c = xTerm(fractionCoef(d, 2, true));
      const Expr e = drawNumber(d, 9);
      return {plus(a, b), plus(c, e)};
    },
    [](Draw& d) -> Equation {
      const int d1 = denominator(d);
      const int num = signedBetween(d, 1, 5);
      const int d2 = denominator(d);
      const Expr e = drawNumber(d, 6);
      return {plus(xTerm(Rational::fraction(1, d1)), numTerm(Rational::fraction(num, d2))), e};
    },
};

// Level 5: decimals.
constexpr Style kDec = Style::kDecimal;

Expr drawDecimalX(Draw& d, int hi, bool positive) { return xTerm(tenths(d, hi, positive), kDec); }
Expr drawDecimal(Draw& d, int hi) { return numTerm(decimalNumber(d, hi), kDec); }

constexpr Form kLevel5[] = {
    [](Draw& d) -> Equation {
      const bool positive = d.between(0, 3) != 0;
      const Expr a = drawDecimalX(d, 39, positive);
      return {a, drawDecimal(d, 60)};
    },
    [](Draw& d) -> Equation {
      const bool positive = d.between(0, 3) != 0;
      const Expr a = drawDecimalX(d, 39, positive);
      const Expr b = drawDecimal(d, 50);
      return {plus(a, b), drawDecimal(d, 60)};
    },
    [](Draw& d) -> Equation {
      const Expr a = drawDecimalX(d, 29, true);
      const Expr b = drawDecimal(d, 40);
      const Expr c = drawDecimalX(d, 29, false);
      const Expr e = drawDecimal(d, 40);
      return {plus(a, b), plus(c, e)};
    },
    [](Draw& d) -> Equation {
      const Rational k = tenths(d, 9, true);
      const Expr inner = linear(d, 1, 9);
      return {times(k, inner, kDec), drawDecimal(d, 40)};
    },
    [](Draw& d) -> Equation {
      // Hundredths: 0.25x, 0.05x, 1.25x.
      const Expr a = xTerm(Rational::decimal(d.between(0, 14) * 10 + 5, -2), kDec);
      const Expr b = drawDecimal(d, 30);
      const Expr c = numTerm(Rational::decimal(signedBetween(d, 1, 40) * 5, -2), kDec);
      return {plus(a, b), c};
    },
};

// Level 6: the forms of levels 2 to 5, and some that combine them.
constexpr Form kCombined[] = {
    [](Draw& d) -> Equation {
      const int k = d.between(2, 5);
      const Expr inner = linear(d, 1, 9);
      const int den = denominator(d);
      const Expr e = drawNumber(d, 12);
      return {times(k, inner), plus(xTerm(Rational::fraction(1, den)), e)};
    },
    [](Draw& d) -> Equation {
      const int k = d.between(2, 3);
      const Expr inner = linear(d, 1, 9);
      const int den = coprimeDenominator(d, k);
      const Expr c = drawX(d, 1, 3, false);
      const Expr e = drawNumber(d, 9);
      return {over(times(k, inner), den), plus(c, e)};
    },
    [](Draw& d) -> Equation {
      const Rational k = tenths(d, 9, true);
      const Expr inner = linear(d, 3, 9);
      const Expr c = drawDecimalX(d, 19, false);
      const Expr e = drawDecimal(d, 30);
      return {times(k, inner, kDec), plus(c, e)};
    },
    [](Draw& d) -> Equation {
      const int d1 = denominator(d);
      int d2 = denominator(d);
      if (d2 == d1) d2 = d1 == 6 ? 2 : d1 + 1;
      const Expr left = linear(d, 2, 9);
      const Expr right = linear(d, 2, 9);
      const Expr e = drawNumber(d, 6);
      return {plus(over(times(1, left), d1), over(times(-1, right), d2)), e};
    },
};

std::span<const Form> formsOf(int level) {
  switch (level) {
    case 1:
      return kLevel1;
    case 2:
      return kLevel2;
    case 3:
      return kLevel3;
    case 4:
      return kLevel4;
    case 5:
      return kLevel5;
    default:
      return kCombined;
  }
}

void checkLevel(int level) {
  if (level < kMinLevel || level > kMaxLevel) throw std::out_of_range("problems: no such level");
}

// The answer of `e` when it has exactly one.
std::optional<Rational> answerOf(const Equation& e) {
  const number::Solutions s = number::solutionsOf(e.left.value, e.right.value);
  if (s.kind != number::Solutions::Kind::kOne) return std::nullopt;
  return s.x;
}

// Three answers in four are whole; the rest fractions. Answers stay small, as a
// textbook's do, and are never 0.
bool suits(const Rational& answer, bool wantWhole) {
  if (answer.isZero() || answer.den() > kMaxAnswerDenominator) return false;
  const Int128 magnitude = answer.num() < 0 ? -answer.num() : answer.num();
  return answer.isWhole() ? wantWhole && magnitude <= 20 : !wantWhole && magnitude <= 50;
}

// Never needed in practice: where every draw of a level missed, a fixed problem of it.
constexpr std::array<const char*, kMaxLevel> kFallback = {"3x=12",   "2x+3=x+7", "2(x+1)=8",
                                                          "x/2+1=3", "0.5x+1=3", "3(x-1)/2=x+1"};

}  // namespace

std::string makeProblem(Draw& draw, int level) {
  checkLevel(level);
  // The draws that decide a problem's kind and form come first, so that a level's
  // problems differ in form; one whose answer does not suit is drawn again.
  constexpr int kAttempts = 10000;
  constexpr int kPreferred = 200;  // then an answer of either kind is taken
  const bool wantWhole = draw.between(0, 3) != 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::span<const Form> forms = formsOf(level);
    if (level == kMaxLevel && draw.between(0, 1) == 0) forms = formsOf(draw.between(2, 5));
    const Equation e =
        forms[static_cast<size_t>(draw.between(0, static_cast<int>(forms.size()) - 1))](draw);
    const std::optional<Rational> answer = answerOf(e);
    if (!answer) continue;
    if (suits(*answer, wantWhole) || (attempt >= kPreferred && suits(*answer, !wantWhole))) {
      return e.left.text + "=" + e.right.text;
    }
  }
  return kFallback[static_cast<size_t>(level - 1)];
}

std::string_view levelName(int level) {
  checkLevel(level);
  constexpr std::array<std::string_view, kMaxLevel> kNames = {
      "ax=b の形",        "移項して解く",     "かっこのある方程式",
      "分数のある方程式", "小数のある方程式", "いろいろな方程式"};
  return kNames[static_cast<size_t>(level - 1)];
}

}  // namespace problems
