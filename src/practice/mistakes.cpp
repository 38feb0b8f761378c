// Each mistake applied to the previous line, to one term or to every term that its step
// moves, multiplies or combines, and compared with the student's line by side sums: the
// moves, the multiplying and dividing and the combining here, the brackets in
// bracket_mistakes.cpp and the sums and products in arithmetic_mistake.cpp.
#include "practice/mistakes.h"

#include <algorithm>
#include <vector>

#include "practice/mistake_trial.h"
#include "practice/value_text.h"

namespace practice {

namespace {

// x = value.
Form answerForm(const Rational& value) {
  Form f;
  f.add(true, Side::kLeft, Rational(1));
  f.add(false, Side::kRight, value);
  return f;
}
FlatLine answerLine(const Rational& value) {
  FlatLine line;
  line.push({true, Side::kLeft, Rational(1)});
  line.push({false, Side::kRight, value});
  return line;
}

}  // namespace

// --- 移項の符号
std::optional<Diagnosis> transposeSign(const Trial& trial) {
  const int n = trial.count();
  // The sets a move step takes: the usual one (x terms to the left, numbers to the right),
  // either half of it, then each term alone.
  std::vector<std::vector<int>> sets;
  std::vector<int> both;
  std::vector<int> xs;
  std::vector<int> numbers;
  for (int i = 0; i < n; ++i) {
    const LineTerm& t = trial.term(i);
    if (t.value.isZero() || t.isX != (t.side == Side::kRight)) continue;
    both.push_back(i);
    (t.isX ? xs : numbers).push_back(i);
  }
  for (auto* s : {&both, &xs, &numbers}) {
    if (!s->empty()) sets.push_back(*s);
  }
  for (int i = 0; i < n; ++i) {
    if (!trial.term(i).value.isZero()) sets.push_back({i});
  }
  const auto message = [&](int i) {
    const LineTerm& t = trial.term(i);
    return "✕ " + termText(t.value, t.isX, true, t.typedDen) + " を移項するときは符号を変えます（" +
           termText(t.value, t.isX, true, t.typedDen) + " → " +
           termText(-t.value, t.isX, true, t.typedDen) + "）";
  };
  for (const std::vector<int>& set : sets) {
    // Every term of the set moved, each with its sign changed but one, or none.
    Form moved = trial.prev().form();
    for (const int i : set)
      change(moved, trial.term(i), -trial.term(i).value, other(trial.term(i).side));
    for (const int i : set) {
      Form m = moved;
      const LineTerm& t = trial.term(i);
      m.add(t.isX, other(t.side), t.value + t.value);
      if (trial.explains(m)) return trial.found(Mistake::kTransposeSign, message(i));
    }
    if (set.size() < 2) continue;
    Form m = trial.prev().form();
    for (const int i : set)
      change(m, trial.term(i), trial.term(i).value, other(trial.term(i).side));
    if (trial.explains(m)) return trial.found(Mistake::kTransposeSign, message(set[0]));
  }
  return std::nullopt;
}

std::vector<Rational> multipliers(const WorkLine& line) {
  number::Int128 lcm = 1;
  for (const LineTerm& t : line.terms()) {
    const number::Int128 d = t.value.den();
    lcm = number::checkedMultiply(lcm / number::gcd(lcm, d), d);
  }
  std::vector<Rational> ks;
  if (lcm > 1) ks.push_back(Rational::fraction(lcm, 1));
  // The decimals' power of ten: the smallest that makes every decimal whole.
  if (line.decimals() > 0) {
    Rational ten(1);
    for (int places = 0; places < 8; ++places) {
      ten *= Rational(10);
      bool whole = true;
      for (const LineTerm& t : line.terms()) {
        whole = whole && (t.value * ten).isWhole();
      }
      if (whole) break;
    }
    if (ks.empty() || ks[0] != ten) ks.push_back(ten);
  }
  return ks;
}

// --- かけ忘れ
std::optional<Diagnosis> multiplyAll(const Trial& trial) {
  const int n = trial.count();
  for (const Rational& k : multipliers(trial.prev())) {
    const FlatLine right = [&] {
      FlatLine out = trial.flat();
      for (int i = 0; i < out.count; ++i) out.terms[i].value *= k;
      return out;
    }();
    Form base;
    for (const FlatTerm& t : right.view()) base.add(t.isX, t.side, t.value);
    const auto message = [&](int i) {
      const LineTerm& t = trial.term(i);
      return "✕ 両辺を " + valueText(k) + " 倍するときは、すべての項に " + valueText(k) +
             " をかけます（" + termText(t.value, t.isX, true, t.typedDen) + " にもかけます）";
    };
    // Only the fractions multiplied.
    Form fractionsOnly = base;
    int first = -1;
    for (int i = 0; i < n; ++i) {
      const LineTerm& t = trial.term(i);
      if (t.typedDen || t.decimal || t.value.isZero()) continue;
      fractionsOnly.add(t.isX, t.side, t.value - t.value * k);
      if (first < 0) first = i;
    }
    if (first >= 0 && trial.explains(fractionsOnly)) {
      return trial.found(Mistake::kMultiplyAll, message(first), right.view());
    }
    for (int i = 0; i < n; ++i) {
      const LineTerm& t = trial.term(i);
      if (t.value.isZero()) continue;
      Form m = base;
      m.add(t.isX, t.side, t.value - t.value * k);
      if (trial.explains(m)) return trial.found(Mistake::kMultiplyAll, message(i), right.view());
    }
  }
  return std::nullopt;
}

// --- 項の消え
std::optional<Diagnosis> dropped(const Trial& trial) {
  for (int i = 0; i < trial.count(); ++i) {
    const LineTerm& t = trial.term(i);
    if (t.value.isZero()) continue;
    Form m = trial.prev().form();
    m.add(t.isX, t.side, -t.value);
    if (trial.explains(m)) {
      return trial.found(Mistake::kDropped,
                         "✕ " + termText(t.value, t.isX, true) + " が消えています");
    }
  }
  return std::nullopt;
}

std::optional<Division> divisionOf(const WorkLine& line) {
  const Form& f = line.form();
  for (const bool swap : {false, true}) {
    const Form g = swap ? f.swapped() : f;
    const Linear& l = g[Side::kLeft];
    const Linear& r = g[Side::kRight];
    if (l.number.isZero() && r.x.isZero() && !l.x.isZero() && l.x != Rational(1)) {
      return Division{l.x, r.number};
    }
  }
  return std::nullopt;
}

// --- 割る向き, 負の係数
std::optional<Diagnosis> divideWay(const Trial& trial) {
  const std::optional<Division> d = divisionOf(trial.prev());
  if (!d || d->b.isZero()) return std::nullopt;
  if (!trial.explains(answerForm(d->a / d->b))) return std::nullopt;
  return trial.found(Mistake::kDivideWay,
                     "✕ 両辺をｘの係数 " + valueText(d->a) + " で割ります（" + valueText(d->b) +
                         "÷" + operandText(d->a, false) + "）",
                     answerLine(d->b / d->a).view());
}

std::optional<Diagnosis> negativeCoefficient(const Trial& trial) {
  const std::optional<Division> d = divisionOf(trial.prev());
  if (!d || d->a.sign() >= 0) return std::nullopt;
  if (!trial.explains(answerForm(-d->b / d->a))) return std::nullopt;
  return trial.found(Mistake::kNegativeCoefficient,
                     "✕ " + valueText(d->a) + " で割ると符号が変わります（" + valueText(d->b) +
                         "÷" + operandText(d->a, false) + "）",
                     answerLine(d->b / d->a).view());
}

// --- 同類項
std::optional<Diagnosis> unlikeTerms(const Trial& trial) {
  const int n = trial.count();
  const auto message = [&](int i, int j) {
    const LineTerm& a = trial.term(i);
    const LineTerm& b = trial.term(j);
    return "✕ " + termText(a.value, a.isX, false, a.typedDen) + " と " +
           termText(b.value, b.isX, true, b.typedDen) + " はまとめられません";
  };
  // Two terms of a side, an x term and a number, made one term of either kind.
  const auto merged = [&](const std::vector<int>& terms, bool intoX) {
    Form m = trial.prev().form();
    for (const int i : terms) {
      const LineTerm& t = trial.term(i);
      m.add(t.isX, t.side, -t.value);
      m.add(intoX, t.side, t.value);
    }
    return m;
  };
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const LineTerm& a = trial.term(i);
      const LineTerm& b = trial.term(j);
      if (a.side != b.side || a.isX == b.isX || a.value.isZero() || b.value.isZero()) continue;
      for (const bool intoX : {true, false}) {
        if (trial.explains(merged({i, j}, intoX))) {
          return trial.found(Mistake::kUnlikeTerms, message(i, j));
        }
      }
    }
  }
  // A whole side made one term.
  for (const Side side : {Side::kLeft, Side::kRight}) {
    std::vector<int> terms;
    int firstX = -1;
    int firstNumber = -1;
    for (int i = 0; i < n; ++i) {
      const LineTerm& t = trial.term(i);
      if (t.side != side || t.value.isZero()) continue;
      terms.push_back(i);
      int& first = t.isX ? firstX : firstNumber;
      if (first < 0) first = i;
    }
    if (firstX < 0 || firstNumber < 0) continue;
    for (const bool intoX : {true, false}) {
      if (trial.explains(merged(terms, intoX))) {
        return trial.found(Mistake::kUnlikeTerms,
                           message(std::min(firstX, firstNumber), std::max(firstX, firstNumber)));
      }
    }
  }
  return std::nullopt;
}

std::optional<Diagnosis> diagnose(const WorkLine& prev, const WorkLine& next) {
  Trial trial(prev, next);
  // A mistake in moving is matched on the line as it stands: moving the term back would
  // explain any line.
  trial.allowMoves(false);
  if (std::optional<Diagnosis> d = transposeSign(trial)) return d;
  trial.allowMoves(true);
  using Finder = std::optional<Diagnosis> (*)(const Trial&);
  static constexpr Finder kFinders[] = {minusBracket, distribute, productSign,         multiplyAll,
                                        dropped,      divideWay,  negativeCoefficient, unlikeTerms};
  for (const Finder find : kFinders) {
    if (std::optional<Diagnosis> d = find(trial)) return d;
  }
  return arithmetic(trial);
}

}  // namespace practice
