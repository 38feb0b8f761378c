// The one generator of random equations, as a student types them, with the exact value of
// each side: gen_equations writes its plain stream for the tests that compare hosts and for
// the benchmarks, and the property tests draw from it every form the parser reads.
#pragma once

#include <algorithm>
#include <random>
#include <string>

#include "number/digits.h"
#include "number/linear.h"

namespace equations {

using number::Linear;
using number::Rational;

constexpr int kMaxTerms = 11;

// What the generator draws, each `...Percent` a chance out of 100. A chance of 0 draws
// nothing from the random stream, so that the plain shape's equations stay those that
// gen_equations has always written for a seed.
struct Shape {
  int numberMin = 1;  // a typed number's whole part
  int numberMax = 60;
  int decimalPercent = 15;  // the number has a fraction part
  int maxPlaces = 1;
  int pointOnlyPercent = 0;      // a whole part of 0 left out: ".5"
  int wholeEquationPercent = 0;  // every number of the equation is whole
  int leadingSignPercent = 20;   // a side's first term has a sign
  int innerSignPercent = 0;      // a bracket's first term has a sign
  int plusPercent = 60;
  int doubleSignPercent = 0;  // "--" for a plus, "+-" or "-+" for a minus
  int xPercent = 50;
  int bareXPercent = 25;  // an x term without a coefficient
  int divisorPercent = 25;
  int divisorMax = 12;
  int maxDivided = kMaxTerms;  // terms of an equation with a divisor, at most
  int secondDivisorPercent = 0;
  int negativeDivisorPercent = 0;
  int decimalDivisorPercent = 0;
  int groupPercent = 30;
  int groupMin = 2;  // terms in a bracket; at most 3
  int factorPercent = 70;
  int factorMin = 2;
  int factorMax = 9;
  int decimalFactorPercent = 0;
  int groupDivisorPercent = 25;
  int groupDivisorMax = 9;
};

// gen_equations' equations: whole and decimal coefficients of one place, denominators,
// brackets with multipliers and divisors.
constexpr Shape kPlain{};

// Every form the parser reads besides: numbers 0 and ".5", decimals of up to `maxPlaces`
// places (and past 1, decimal multipliers), two signs in a row, signed, decimal and
// repeated divisors, brackets of one term and multipliers 0 and 1; two equations in three
// of whole numbers only.
constexpr Shape awkward(int maxPlaces) {
  Shape s;
  s.numberMin = 0;
  s.numberMax = 20;
  s.decimalPercent = 67;
  s.maxPlaces = maxPlaces;
  s.pointOnlyPercent = 50;
  s.wholeEquationPercent = 67;
  s.leadingSignPercent = 60;
  s.innerSignPercent = 50;
  s.plusPercent = 50;
  s.doubleSignPercent = 17;
  s.divisorMax = 6;
  s.maxDivided = 3;
  s.secondDivisorPercent = 25;
  s.negativeDivisorPercent = 20;
  s.decimalDivisorPercent = maxPlaces > 1 ? 22 : 67;
  s.groupPercent = 33;
  s.groupMin = 1;
  s.factorPercent = 50;
  s.factorMin = 0;
  s.factorMax = 5;
  s.decimalFactorPercent = maxPlaces > 1 ? 22 : 0;
  s.groupDivisorPercent = 33;
  s.groupDivisorMax = 6;
  return s;
}

struct Generated {
  std::string text;
  Linear left;
  Linear right;
  bool whole = true;  // every typed number is a whole number
};

class Generator {
 public:
  explicit Generator(unsigned seed, const Shape& shape = kPlain) : rng_(seed), shape_(shape) {}

  // The next equation; it has an x term on its left side or elsewhere.
  Generated next() {
    Generated g;
    wholeOnly_ = chance(shape_.wholeEquationPercent);
    hasX_ = false;
    divided_ = 0;
    decimal_ = false;
    const int budget = pick(2, kMaxTerms);
    const int leftBudget = pick(1, budget - 1);
    g.text = side(leftBudget, true, g.left);
    g.text += '=';
    g.text += side(budget - leftBudget, false, g.right);
    g.whole = !decimal_;
    return g;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return percent > 0 && pick(1, 100) <= percent; }

  // A fraction part of 1 to `most` places whose last digit is not 0, added to `value`.
  void fractionPart(std::string& text, Rational& value, int most) {
    const int places = most > 1 ? pick(1, most) : 1;
    const int scale = static_cast<int>(number::kPowersOfTen[static_cast<size_t>(places)]);
    const int fraction = (places > 1 ? pick(0, scale / 10 - 1) * 10 : 0) + pick(1, 9);
    std::string digits = std::to_string(fraction);
    digits.insert(0, static_cast<size_t>(places) - digits.size(), '0');
    text += '.' + digits;
    value += Rational::fraction(fraction, scale);
    decimal_ = true;
  }

  // A positive number of whole part lo..hi, perhaps (`percent`) with a fraction part of at
  // most `most` places.
  Rational number(std::string& text, int lo, int hi, int percent, int most) {
    const int whole = pick(lo, hi);
    Rational value = whole;
    if (wholeOnly_ || !chance(percent)) {
      text += std::to_string(whole);
      return value;
    }
    if (whole != 0 || !chance(shape_.pointOnlyPercent)) text += std::to_string(whole);
    fractionPart(text, value, most);
    return value;
  }

  // The sign before a term or a bracket; true for a minus.
  bool sign(std::string& text) {
    const bool plus = chance(shape_.plusPercent);
    if (chance(shape_.doubleSignPercent)) {
      text += plus ? "--" : (chance(50) ? "+-" : "-+");
    } else {
      text += plus ? '+' : '-';
    }
    return !plus;
  }

  // One or two divisors of at most `most`, each perhaps signed; divides `value` by them.
  void divisors(std::string& text, Rational& value, int most) {
    const int count = chance(shape_.secondDivisorPercent) ? 2 : 1;
    for (int i = 0; i < count; ++i) {
      text += '/';
      const bool negative = chance(shape_.negativeDivisorPercent);
      if (negative) text += '-';
      // A divisor has at most one place, as a textbook's do (x/2.4): divisors of more
      // places make most answers fractions too long to show.
      const Rational d = number(text, 2, most, shape_.decimalDivisorPercent, 1);
      value /= negative ? -d : d;
    }
  }

  // One term without its sign. The last term of the left side is an x term when none has
  // been written, so every equation has one.
  Linear term(bool forceX) {
    const bool x = forceX || chance(shape_.xPercent);
    hasX_ = hasX_ || x;
    Rational coef = 1;
    if (x) {
      if (!chance(shape_.bareXPercent)) {
        coef = number(text_, shape_.numberMin, shape_.numberMax, shape_.decimalPercent,
                      shape_.maxPlaces);
      }
      text_ += 'x';
    } else {
      coef = number(text_, shape_.numberMin, shape_.numberMax, shape_.decimalPercent,
                    shape_.maxPlaces);
    }
    if (divided_ < shape_.maxDivided && chance(shape_.divisorPercent)) {
      ++divided_;
      divisors(text_, coef, shape_.divisorMax);
    }
    return x ? Linear{coef, 0} : Linear{0, coef};
  }

  // A bracket of `inside` terms after its sign, its multiplier first; the last forced to
  // be x as term() says when `forceLast`.
  Linear group(int inside, bool forceLast) {
    Rational factor = 1;
    if (chance(shape_.factorPercent)) {
      const int whole = pick(shape_.factorMin, shape_.factorMax);
      factor = whole;
      if (!wholeOnly_ && shape_.maxPlaces > 1 && chance(shape_.decimalFactorPercent)) {
        if (whole != 0 || !chance(shape_.pointOnlyPercent)) text_ += std::to_string(whole);
        fractionPart(text_, factor, shape_.maxPlaces);
      } else {
        text_ += std::to_string(whole);
      }
    }
    text_ += '(';
    Linear inner;
    for (int i = 0; i < inside; ++i) {
      const bool negative = (i > 0 || chance(shape_.innerSignPercent)) && sign(text_);
      const Linear t = term(forceLast && i + 1 == inside && !hasX_);
      inner += negative ? -t : t;
    }
    text_ += ')';
    if (chance(shape_.groupDivisorPercent)) divisors(text_, factor, shape_.groupDivisorMax);
    return inner * factor;
  }

  std::string side(int budget, bool left, Linear& sum) {
    text_.clear();
    for (int used = 0; used < budget;) {
      const bool first = text_.empty();
      const int leftOver = budget - used;
      const bool negative = (!first || chance(shape_.leadingSignPercent)) && sign(text_);
      Linear value;
      if (leftOver >= 2 && chance(shape_.groupPercent)) {
        const int inside = pick(shape_.groupMin, std::min(3, leftOver));
        value = group(inside, left && used + inside == budget);
        used += inside;
      } else {
        value = term(left && used + 1 == budget && !hasX_);
        ++used;
      }
      sum += negative ? -value : value;
    }
    return text_;
  }

  std::mt19937 rng_;
  Shape shape_;
  std::string text_;  // the side being written
  bool wholeOnly_ = false;
  bool hasX_ = false;
  bool decimal_ = false;  // a number with a fraction part written
  int divided_ = 0;
};

}  // namespace equations
