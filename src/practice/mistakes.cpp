// Each mistake applied to the previous line, to one term or to every term that its step
// moves, multiplies or combines, and compared with the student's line by side sums.
#include "practice/mistakes.h"

#include <vector>

#include "practice/value_text.h"

namespace practice {

namespace {

Side other(Side s) { return s == Side::kLeft ? Side::kRight : Side::kLeft; }

// The student's line and what each candidate is compared with.
class Trial {
 public:
  Trial(const WorkLine& prev, const WorkLine& next)
      : prev_(prev), next_(next), flat_(flatten(prev)) {}

  const WorkLine& prev() const { return prev_; }
  const FlatLine& flat() const { return flat_; }
  const LineTerm& term(int i) const { return prev_.terms()[static_cast<size_t>(i)]; }
  int count() const { return static_cast<int>(prev_.terms().size()); }

  // Whether the mistaken line `m` gives the student's line: the same side sums, with the
  // sides as they are or swapped, or, where the student's line has every x term on one
  // side and every number on the other, the same line once m's terms are moved so.
  bool explains(const Form& m) const {
    const Form& n = next_.form();
    if (n == m || n == m.swapped()) return true;
    if (!afterMoves_) return false;
    const Rational zero;
    const Linear d = m.difference();
    const Linear& l = n[Side::kLeft];
    const Linear& r = n[Side::kRight];
    if (l.number == zero && r.x == zero && n.difference() == d) return true;
    return l.x == zero && r.number == zero && -n.difference() == d;
  }

  // The found mistake, its terms in red where the line differs from `right`.
  // Whether explains() also takes the student's line once every term is moved to its side
  // (not for a mistake in moving itself).
  void allowMoves(bool allow) { afterMoves_ = allow; }

  Diagnosis found(Mistake kind, std::string message, std::span<const FlatTerm> right) const {
    return {kind, std::move(message), differingTerms(next_, right)};
  }
  Diagnosis found(Mistake kind, std::string message) const {
    return found(kind, std::move(message), flat_.view());
  }

 private:
  const WorkLine& prev_;
  const WorkLine& next_;
  FlatLine flat_;
  bool afterMoves_ = true;
};

// Form `f` with term (isX, side) changed from value `from` to value `to` on side `to_side`.
void change(Form& f, const LineTerm& t, const Rational& to, Side toSide) {
  f.add(t.isX, t.side, -t.value);
  f.add(t.isX, toSide, to);
}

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

// A term's value without its bracket's factor.
Rational unmultiplied(const Trial& trial, const LineTerm& t) {
  const Group& g = trial.prev().groups()[static_cast<size_t>(t.group)];
  return g.divisor.isZero() ? t.inner : t.inner / g.divisor;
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

// The numbers that both sides may be multiplied by to clear the line's fractions: the
// least common multiple of the values' denominators, and the power of ten that clears
// its decimals.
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

// The coefficient a and the number b of a line a x = b (either way round), a not 0 or 1.
struct Division {
  Rational a;
  Rational b;
};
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

// --- 計算
// A term of a line done right, and how it came about.
struct Worked {
  FlatTerm term;
  std::string origin;  // "3×5", "12÷4"; empty for a term as it was
};

// The lines that the next step done right may give: the previous line itself (moving and
// combining change nothing in what is compared), its brackets multiplied out, both sides
// multiplied by each multiplier, both sides divided by x's coefficient.
std::vector<std::vector<Worked>> rightLines(const WorkLine& prev) {
  std::vector<std::vector<Worked>> lines;
  std::vector<Worked> same;
  for (const LineTerm& t : prev.terms()) {
    std::string origin;
    if (t.group >= 0) {
      const Group& g = prev.groups()[static_cast<size_t>(t.group)];
      if (g.typedFactor && g.divisor.isZero() && g.factor != Rational(1)) {
        origin = operandText(g.factor, false) + "×" + operandText(t.inner, t.isX);
      }
    }
    same.push_back({{t.isX, t.side, t.value}, origin});
  }
  lines.push_back(same);
  for (const Rational& k : multipliers(prev)) {
    std::vector<Worked> line;
    for (const LineTerm& t : prev.terms()) {
      line.push_back({{t.isX, t.side, t.value * k},
                      operandText(k, false) + "×" + operandText(t.value, t.isX)});
    }
    lines.push_back(line);
  }
  if (const std::optional<Division> d = divisionOf(prev)) {
    lines.push_back(
        {{{true, Side::kLeft, Rational(1)}, ""},
         {{false, Side::kRight, d->b / d->a}, valueText(d->b) + "÷" + operandText(d->a, false)}});
  }
  return lines;
}

std::optional<Diagnosis> arithmetic(const Trial& trial, const WorkLine& next) {
  const FlatLine n = flatten(next);
  for (const std::vector<Worked>& right : rightLines(trial.prev())) {
    FlatLine rightFlat;
    for (const Worked& w : right) rightFlat.push(w.term);
    for (const bool swap : {false, true}) {
      FlatLine keyed = n;
      if (swap) {
        for (int i = 0; i < keyed.count; ++i) keyed.terms[i].value = -keyed.terms[i].value;
      }
      // Pair the terms that stand as the right line has them (moved with the sign changed
      // counts); what is left over must differ on one kind only, in one term.
      TermMarks paired{};
      TermMarks used{};
      for (int i = 0; i < keyed.count; ++i) {
        const FlatTerm& a = keyed.terms[i];
        for (int j = 0; j < rightFlat.count; ++j) {
          const FlatTerm& b = rightFlat.terms[j];
          const bool same =
              a.isX == b.isX && (a.side == b.side ? a.value == b.value : a.value == -b.value);
          if (!used[j] && same) {
            used[j] = paired[i] = true;
            break;
          }
        }
      }
      const auto normal = [](const FlatTerm& t) {
        return t.side == Side::kLeft ? t.value : -t.value;
      };
      int wrongKinds = 0;
      int kind = 0;
      for (const bool isX : {false, true}) {
        Rational mine;
        Rational theirs;
        for (int i = 0; i < keyed.count; ++i) {
          if (!paired[i] && keyed.terms[i].isX == isX) mine += normal(keyed.terms[i]);
        }
        for (int j = 0; j < rightFlat.count; ++j) {
          if (!used[j] && rightFlat.terms[j].isX == isX) theirs += normal(rightFlat.terms[j]);
        }
        if (mine != theirs) {
          ++wrongKinds;
          kind = isX;
        }
      }
      if (wrongKinds != 1) continue;
      int mineCount = 0;
      int at = -1;
      for (int i = 0; i < keyed.count; ++i) {
        if (!paired[i] && keyed.terms[i].isX == static_cast<bool>(kind)) ++mineCount, at = i;
      }
      std::vector<int> theirs;
      for (int j = 0; j < rightFlat.count; ++j) {
        if (!used[j] && rightFlat.terms[j].isX == static_cast<bool>(kind)) theirs.push_back(j);
      }
      if (mineCount != 1 || theirs.empty()) continue;
      if (theirs.size() == 1 && right[static_cast<size_t>(theirs[0])].origin.empty()) continue;
      // The computation as it stands on the side of the student's term: terms already
      // there first.
      const Side side = n.terms[at].side;
      const bool onOther = swap;
      const auto onSide = [&](const FlatTerm& t) {
        const Side s = onOther ? other(t.side) : t.side;
        return s == side ? t.value : -t.value;
      };
      std::string expression;
      Rational total;
      if (theirs.size() == 1) {
        expression = right[static_cast<size_t>(theirs[0])].origin;
        total = onSide(rightFlat.terms[theirs[0]]);
      } else {
        std::vector<int> ordered;
        for (const bool there : {true, false}) {
          for (const int j : theirs) {
            const Side s = onOther ? other(rightFlat.terms[j].side) : rightFlat.terms[j].side;
            if ((s == side) == there) ordered.push_back(j);
          }
        }
        for (const int j : ordered) {
          const Rational v = onSide(rightFlat.terms[j]);
          expression += termText(v, kind, !expression.empty());
          total += v;
        }
      }
      TermMarks red{};
      red[at] = true;
      return Diagnosis{
          Mistake::kArithmetic,
          "✕ 計算を見直しましょう。" + expression + " は " + termText(total, kind, false) + " です",
          red};
    }
  }
  return std::nullopt;
}

}  // namespace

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
  return arithmetic(trial, next);
}

}  // namespace practice
