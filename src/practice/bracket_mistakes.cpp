// The mistakes in taking off brackets: a numerator of several terms multiplied as if it
// were its first term alone, a minus before a bracket that changes only the first sign, a
// factor that multiplies only part of it, and a product with the wrong sign.
#include <string>
#include <utility>
#include <vector>

#include "number/fraction_text.h"
#include "practice/mistake_trial.h"
#include "practice/term_text.h"

namespace practice {

namespace {

// The form with terms of `group` from its `from`th on (or only that one) given `value(t)`.
template <class Value>
Form withGroupTerms(const Trial& trial, const Group& g, int from, bool onlyThat, Value value) {
  Form m = trial.prev().form();
  for (int j = from; j < (onlyThat ? from + 1 : g.count); ++j) {
    const LineTerm& t = trial.term(g.first + j);
    change(m, t, value(t), t.side);
  }
  return m;
}

// A term's value without its bracket's factor.
Rational unmultiplied(const Trial& trial, const LineTerm& t) {
  const Group& g = trial.prev().groups()[static_cast<size_t>(t.group)];
  return g.divisor.isZero() ? t.inner : t.inner / g.divisor;
}

}  // namespace

// --- 分子のかっこ
namespace {

// The numerator of `g` as typed, "ｘ+1", and its fraction, "(ｘ+1)/2", "-(ｘ-2)/3".
std::string numeratorText(const WorkLine& line, const Group& g) {
  std::string text;
  for (int j = 0; j < g.count; ++j) text += typedTerm(line, g.first + j, j > 0);
  return text;
}
std::string fractionText(const WorkLine& line, const Group& g) {
  std::string factor;
  if (g.factor == Rational(-1)) {
    factor = "-";
  } else if (g.factor != Rational(1)) {
    factor = number::exactText(g.factor);
  }
  return factor + "(" + numeratorText(line, g) + ")/" + number::exactText(g.divisor);
}

// "(ｘ+1)/2 に 6 をかけると 3(ｘ+1) = 3ｘ+3": what `k` makes of the fraction of `g`.
std::string productText(const WorkLine& line, const Group& g, const Rational& k) {
  const Rational by = k * g.factor / g.divisor;
  const std::string numerator = numeratorText(line, g);
  std::string text = fractionText(line, g) + " に " + number::exactText(k) + " をかけると ";
  if (by == Rational(1)) return text + numerator;
  text += (by == Rational(-1) ? "-" : number::exactText(by)) + "(" + numerator + ") = ";
  for (int j = 0; j < g.count; ++j) {
    const LineTerm& t = line.terms()[static_cast<size_t>(g.first + j)];
    text += valueTerm(by * t.inner, t.isX, j > 0);
  }
  return text;
}

}  // namespace

std::optional<Diagnosis> numeratorBracket(const Trial& trial) {
  const WorkLine& prev = trial.prev();
  for (const Rational& k : multipliers(prev)) {
    // The fractions that k clears whose numerator has two terms or more, and which k does
    // not leave as they stand (a numerator times 1 is the same left as typed).
    std::vector<const Group*> fractions;
    for (const Group& g : prev.groups()) {
      if (g.divisor.isZero()) continue;
      const Rational by = k * g.factor / g.divisor;
      if (g.count > 1 && by.isWhole() && by != Rational(1)) fractions.push_back(&g);
    }
    if (fractions.empty()) continue;
    const FlatLine right = scaled(trial.flat().view(), k);
    Form every;
    for (const FlatTerm& t : right.view()) every.add(t.isX, t.side, t.value);
    // Each numerator after its first term left as typed: every fraction so, then each alone.
    const auto unmultiplied = [&](Form m, const Group& g) {
      for (int j = 1; j < g.count; ++j) {
        const LineTerm& t = trial.term(g.first + j);
        m.add(t.isX, t.side, t.inner - t.value * k);
      }
      return m;
    };
    Form all = every;
    for (const Group* g : fractions) all = unmultiplied(all, *g);
    std::vector<std::pair<Form, const Group*>> candidates = {{all, fractions[0]}};
    if (fractions.size() > 1) {
      for (const Group* g : fractions) candidates.push_back({unmultiplied(every, *g), g});
    }
    for (const auto& [m, g] : candidates) {
      if (!trial.explains(m)) continue;
      return trial.found(Mistake::kNumeratorBracket,
                         "✕ 分子の " + numeratorText(prev, *g) + " はひとまとまりです。" +
                             productText(prev, *g, k),
                         right.view());
    }
  }
  return std::nullopt;
}

// --- かっこの前の -
std::optional<Diagnosis> minusBracket(const Trial& trial) {
  const auto negated = [](const LineTerm& t) { return -t.value; };
  int brackets = 0;
  std::vector<Form> candidates;
  Form every = trial.prev().form();
  for (const Group& g : trial.prev().groups()) {
    if (!g.typedFactor || g.factor != Rational(-1) || g.count < 2) continue;
    ++brackets;
    candidates.push_back(withGroupTerms(trial, g, 1, false, negated));
    for (int j = 1; j < g.count; ++j) {
      const LineTerm& t = trial.term(g.first + j);
      change(every, t, -t.value, t.side);
    }
  }
  if (brackets > 1) candidates.push_back(every);
  for (const Group& g : trial.prev().groups()) {
    if (!g.typedFactor || g.factor != Rational(-1) || g.count < 3) continue;
    for (int j = 1; j < g.count; ++j)
      candidates.push_back(withGroupTerms(trial, g, j, true, negated));
  }
  for (const Form& m : candidates) {
    if (trial.explains(m)) {
      return trial.found(Mistake::kMinusBracket,
                         "✕ -( ) をはずすときは、かっこの中のすべての項の符号を変えます");
    }
  }
  return std::nullopt;
}

// --- 分配法則
std::optional<Diagnosis> distribute(const Trial& trial) {
  for (const Group& g : trial.prev().groups()) {
    if (!g.typedFactor || g.count < 2 || g.factor == Rational(1) || g.factor == Rational(-1) ||
        g.factor.isZero()) {
      continue;
    }
    const auto value = [&](const LineTerm& t) { return unmultiplied(trial, t); };
    const auto message = [&](int j) {
      return "✕ かっこの中のすべての項に " + number::exactText(g.factor) + " をかけます（" +
             typedTerm(trial.prev(), g.first + j, true) + " にもかけます）";
    };
    if (trial.explains(withGroupTerms(trial, g, 1, false, value))) {
      return trial.found(Mistake::kDistribute, message(1));
    }
    for (int j = 0; j < g.count; ++j) {
      if (trial.explains(withGroupTerms(trial, g, j, true, value))) {
        return trial.found(Mistake::kDistribute, message(j));
      }
    }
  }
  return std::nullopt;
}

// --- 積の符号
std::optional<Diagnosis> productSign(const Trial& trial) {
  const auto negated = [](const LineTerm& t) { return -t.value; };
  for (const Group& g : trial.prev().groups()) {
    if (!g.typedFactor || g.factor.isZero()) continue;
    const auto message = [&](int j) {
      const LineTerm& t = trial.term(g.first + j);
      return "✕ 符号を見直しましょう。" + operand(number::exactText(g.factor)) + "×" +
             operand(typedTerm(trial.prev(), g.first + j, false)) + " は " +
             valueTerm(g.factor * t.inner, t.isX, true) + " です";
    };
    for (int j = 0; j < g.count; ++j) {
      if (trial.explains(withGroupTerms(trial, g, j, true, negated))) {
        return trial.found(Mistake::kProductSign, message(j));
      }
    }
    if (g.count > 1 && trial.explains(withGroupTerms(trial, g, 0, false, negated))) {
      return trial.found(Mistake::kProductSign, message(0));
    }
  }
  return std::nullopt;
}

}  // namespace practice
