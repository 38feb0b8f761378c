// The mistakes in taking off brackets: a minus before one that changes only the first
// sign, a factor that multiplies only part of it, and a product with the wrong sign.
#include <vector>

#include "practice/mistake_trial.h"
#include "practice/value_text.h"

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
      const LineTerm& t = trial.term(g.first + j);
      return "✕ かっこの中のすべての項に " + valueText(g.factor) + " をかけます（" +
             termText(t.inner, t.isX, true) + " にもかけます）";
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
      return "✕ 符号を見直しましょう。" + operandText(g.factor, false) + "×" +
             operandText(t.inner, t.isX) + " は " + termText(g.factor * t.inner, t.isX, true) +
             " です";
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
