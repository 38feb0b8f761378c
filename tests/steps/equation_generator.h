// Seeded random equations as a student types them, with the exact sides of each: whole
// numbers or decimals, "/" divisors, groups with a multiplier and divisors, two to eleven
// terms.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "steps/exact.h"

namespace exact {

struct Generated {
  std::string text;
  Linear left;
  Linear right;
  bool whole = true;  // every typed number is a whole number
};

// Typed numbers and the equations made of them.
class EquationGenerator {
 public:
  // `maxPlaces`: the most decimal places of a typed decimal; past 1 a group's multiplier in
  // an equation of decimals may be a decimal too.
  explicit EquationGenerator(unsigned seed, int maxPlaces = 1)
      : rng_(seed), maxPlaces_(maxPlaces) {}

  Generated next() {
    for (;;) {
      Generated g;
      g.whole = pick(0, 2) != 0;
      int budget = pick(2, 11);
      denominators_ = 0;
      xCount_ = 0;
      const int leftTerms = pick(1, budget - 1);
      std::string left = side(g, leftTerms, g.left);
      std::string right = side(g, budget - leftTerms, g.right);
      g.text = left + "=" + right;
      if (xCount_ > 0) return g;
    }
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // A positive typed number and its exact value, a decimal of at most `mostPlaces` places
  // (and maxPlaces_) in an equation of decimals.
  std::pair<std::string, Rational> number(const Generated& g, int lo, int hi, int mostPlaces = 3) {
    const int whole = pick(lo, hi);
    if (g.whole || pick(0, 2) == 0) return {std::to_string(whole), Rational(whole, 1)};
    const int most = std::min(maxPlaces_, mostPlaces);
    const int places = most > 1 ? pick(1, most) : 1;
    int scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    // The last place is not 0, so that the text has the places it says.
    const int fraction = (scale > 10 ? pick(0, scale / 10 - 1) * 10 : 0) + pick(1, 9);
    std::string digits = std::to_string(fraction);
    digits.insert(0, static_cast<size_t>(places) - digits.size(), '0');
    const std::string text = (whole == 0 && pick(0, 1) ? "" : std::to_string(whole)) + "." + digits;
    return {text, Rational(whole * scale + fraction, scale)};
  }

  // The sign before a term or a group, now and then written as two signs in a row.
  std::string signText(bool negative, bool first) {
    if (pick(0, 5) == 0) return negative ? (pick(0, 1) ? "+-" : "-+") : "--";
    return negative ? "-" : (first ? "" : "+");
  }

  // One or two divisors in a row, each perhaps signed; divides `value` by them.
  std::string divisors(const Generated& g, Rational& value) {
    std::string text;
    const int count = pick(0, 3) == 0 ? 2 : 1;
    for (int i = 0; i < count; ++i) {
      // A divisor has at most one place, as a textbook's do (x/0.4, x/1.2), and is most
      // often whole: divisors of more places, or many decimal ones, make most answers
      // fractions too long to show.
      Generated whole;
      const bool wholeDivisor = maxPlaces_ > 1 && pick(0, 2) != 0;
      auto [t, v] = number(wholeDivisor ? whole : g, 2, 6, 1);
      const bool negative = pick(0, 4) == 0;
      text += (negative ? "/-" : "/") + t;
      value = value / (negative ? Rational(0, 1) - v : v);
    }
    return text;
  }

  // One term with its sign text; adds its value to `sum`.
  std::string term(Generated& g, bool first, Linear& sum) {
    const bool negative = pick(0, 1) == 1;
    std::string text = signText(negative, first);
    const bool isX = pick(0, 1) == 1;
    Rational coef(1, 1);
    if (isX) {
      ++xCount_;
      if (pick(0, 3) != 0) {
        auto [t, v] = number(g, 0, 20);
        text += t;
        coef = v;
      }
      text += "x";
    } else {
      auto [t, v] = number(g, 0, 20);
      text += t;
      coef = v;
    }
    if (denominators_ < 3 && pick(0, 3) == 0) {
      ++denominators_;
      text += divisors(g, coef);
    }
    if (negative) coef = Rational(0, 1) - coef;
    sum = sum + (isX ? Linear{coef, {}} : Linear{{}, coef});
    return text;
  }

  std::string side(Generated& g, int terms, Linear& sum) {
    std::string text;
    bool first = true;
    while (terms > 0) {
      if (terms >= 2 && pick(0, 2) == 0) {
        const int inGroup = pick(1, std::min(terms, 3));
        terms -= inGroup;
        Rational multiplier(1, 1);
        const int kind = pick(0, 3);
        if (kind == 0) {
          text += signText(false, first);
        } else if (kind == 1) {
          text += signText(true, first);
          multiplier = Rational(-1, 1);
        } else {
          if (maxPlaces_ > 1 && !g.whole && pick(0, 2) == 0) {
            const bool negative = pick(0, 1) == 1;
            text += signText(negative, first);
            auto [t, v] = number(g, 0, 5);
            text += t;
            multiplier = negative ? Rational(0, 1) - v : v;
          } else {
            const int k = pick(0, 5);
            const bool negative = pick(0, 1) == 1;
            text += signText(negative, first);
            text += std::to_string(k);
            multiplier = Rational(negative ? -k : k, 1);
          }
        }
        text += "(";
        Linear inner;
        for (int i = 0; i < inGroup; ++i) text += term(g, i == 0, inner);
        text += ")";
        if (pick(0, 2) == 0) text += divisors(g, multiplier);
        sum = sum + inner.scaled(multiplier);
      } else {
        --terms;
        text += term(g, first, sum);
      }
      first = false;
    }
    return text;
  }

  std::mt19937 rng_;
  int maxPlaces_;
  int xCount_ = 0;
  int denominators_ = 0;
};

}  // namespace exact
