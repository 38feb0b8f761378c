// Each mistake applied to the previous line, to one term or to every term that its step
// moves, multiplies or combines, and compared with the student's line by side sums: the
// moves, the multiplying and dividing and the combining here, the brackets in
// bracket_mistakes.cpp and the sums and products in arithmetic_mistake.cpp.
#include "practice/mistakes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "number/fraction_text.h"
#include "practice/mistake_trial.h"
#include "practice/term_text.h"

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
namespace {

// The sets of terms a move step takes, each way round (x terms to the left and numbers to
// the right, or x terms to the right and numbers to the left): both kinds, the x terms,
// the numbers; then each term alone. A term in a bracket with a factor or a divisor is
// not moved before the bracket is taken off.
std::vector<std::vector<int>> moveSets(const Trial& trial) {
  std::vector<std::vector<int>> sets;
  int terms = 0;
  for (int i = 0; i < trial.count(); ++i) terms += !trial.term(i).value.isZero();
  // Every term moved and the sides swapped back is no move at all.
  const auto add = [&](const std::vector<int>& set) {
    if (set.empty() || static_cast<int>(set.size()) == terms) return;
    for (const std::vector<int>& s : sets) {
      if (s == set) return;
    }
    sets.push_back(set);
  };
  const auto movable = [&](int i) {
    const LineTerm& t = trial.term(i);
    if (t.value.isZero() || t.group < 0) return !t.value.isZero();
    const Group& g = trial.prev().groups()[static_cast<size_t>(t.group)];
    return !g.typedFactor && g.divisor.isZero();
  };
  for (const Side xSide : {Side::kLeft, Side::kRight}) {
    std::vector<int> both;
    std::vector<int> xs;
    std::vector<int> numbers;
    for (int i = 0; i < trial.count(); ++i) {
      const LineTerm& t = trial.term(i);
      if (!movable(i) || t.isX != (t.side != xSide)) continue;
      both.push_back(i);
      (t.isX ? xs : numbers).push_back(i);
    }
    for (const std::vector<int>* s : {&both, &xs, &numbers}) add(*s);
  }
  for (int i = 0; i < trial.count(); ++i) {
    if (movable(i)) add({i});
  }
  return sets;
}

// The previous line with the terms of `set` moved across "=", each with its sign changed
// but the term `kept` (every term of the set when kept is -1).
Form movedForm(const Trial& trial, const std::vector<int>& set, int kept) {
  Form m = trial.prev().form();
  for (const int i : set) {
    const LineTerm& t = trial.term(i);
    const bool keeps = kept == -1 || i == kept;
    change(m, t, keeps ? t.value : -t.value, other(t.side));
  }
  return m;
}

}  // namespace

std::optional<Diagnosis> transposeSign(const Trial& trial) {
  // "✕ +5 を移項するときは符号を変えます（+5 → -5）", every term that kept its sign named.
  const auto message = [&](const std::vector<int>& kept) {
    std::string terms;
    std::string changes;
    for (const int i : kept) {
      if (!terms.empty()) terms += " と ", changes += "、";
      terms += typedTerm(trial.prev(), i, true);
      changes += typedTerm(trial.prev(), i, true) + " → " + typedTerm(trial.prev(), i, true, true);
    }
    return "✕ " + terms + " を移項するときは符号を変えます（" + changes + "）";
  };
  const std::vector<std::vector<int>> sets = moveSets(trial);
  // One term that kept its sign, in any set, before two or more that did.
  for (const std::vector<int>& set : sets) {
    for (const int i : set) {
      if (trial.explains(movedForm(trial, set, i))) {
        return trial.found(Mistake::kTransposeSign, message({i}));
      }
    }
  }
  for (const std::vector<int>& set : sets) {
    if (set.size() > 1 && trial.explains(movedForm(trial, set, -1))) {
      return trial.found(Mistake::kTransposeSign, message(set));
    }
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
  // The least common multiple of the denominators as typed, where a fraction that is not in
  // lowest terms makes it larger: 8 for (6x+8)/4 = x/2.
  number::Int128 typed = 1;
  for (const model::Term& t : line.table().terms()) {
    for (const number::Decimal& d : {t.den, t.groupDen}) {
      if (d.isZero() || !d.isWhole()) continue;
      const number::Int128 n = number::toRational(d).num();
      typed = number::checkedMultiply(typed / number::gcd(typed, n), n);
    }
  }
  if (typed > lcm) ks.push_back(Rational::fraction(typed, 1));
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
      return "✕ 両辺を " + number::exactText(k) + " 倍するときは、すべての項に " +
             number::exactText(k) + " をかけます（" + typedTerm(trial.prev(), i, true) +
             " にもかけます）";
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
                         "✕ " + typedTerm(trial.prev(), i, true) + " が消えています");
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
                     "✕ 両辺をｘの係数 " + number::exactText(d->a) + " で割ります（" +
                         leadingOperand(number::exactText(d->b)) + "÷" +
                         operand(number::exactText(d->a)) + "）",
                     answerLine(d->b / d->a).view());
}

std::optional<Diagnosis> negativeCoefficient(const Trial& trial) {
  const std::optional<Division> d = divisionOf(trial.prev());
  if (!d || d->a.sign() >= 0) return std::nullopt;
  if (!trial.explains(answerForm(-d->b / d->a))) return std::nullopt;
  return trial.found(Mistake::kNegativeCoefficient,
                     "✕ " + number::exactText(d->a) + " で割ると符号が変わります（" +
                         leadingOperand(number::exactText(d->b)) + "÷" +
                         operand(number::exactText(d->a)) + "）",
                     answerLine(d->b / d->a).view());
}

// --- 同類項
std::optional<Diagnosis> unlikeTerms(const Trial& trial) {
  const int n = trial.count();
  const auto message = [&](int i, int j) {
    return "✕ " + typedTerm(trial.prev(), i, false) + " と " + typedTerm(trial.prev(), j, true) +
           " はまとめられません";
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
  for (const MistakeKind& kind : kMistakeTable) {
    trial.allowMoves(kind.afterMoves);
    std::optional<Diagnosis> d = kind.find(trial);
    // A message that could state a number only as "約 ..." states nothing exactly.
    if (d && d->message.find("約") == std::string::npos) return d;
  }
  return std::nullopt;
}

}  // namespace practice
