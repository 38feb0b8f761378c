// Telling the step a line was from the line before it.
#include "practice/judge.h"

#include "practice/value_text.h"

namespace practice {

namespace {

// How the terms of two lines are paired.
enum class Pairing {
  kSides,      // on the same side
  kSwapped,    // on the other side: the sides swapped
  kNormalised  // anywhere, a term on the right with its sign changed
};

bool sameKey(const FlatTerm& a, const FlatTerm& b, Pairing pairing) {
  if (a.isX != b.isX) return false;
  switch (pairing) {
    case Pairing::kSides:
      return a.side == b.side && a.value == b.value;
    case Pairing::kSwapped:
      return a.side != b.side && a.value == b.value;
    case Pairing::kNormalised:
      return a.side == b.side ? a.value == b.value : a.value == -b.value;
  }
  return false;
}

// For each term of `a`, whether an unused term of `b` pairs with it; `used` marks the
// terms of `b` taken.
TermMarks pair(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing,
               TermMarks& used) {
  TermMarks paired{};
  used = {};
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      if (!used[j] && sameKey(a[i], b[j], pairing)) {
        used[j] = true;
        paired[i] = true;
        break;
      }
    }
  }
  return paired;
}

// The terms with a value other than 0: a 0 adds nothing to a side.
FlatLine withoutZeros(std::span<const FlatTerm> terms) {
  FlatLine out;
  for (const FlatTerm& t : terms) {
    if (!t.value.isZero()) out.push(t);
  }
  return out;
}

// Whether the terms other than 0 of both lines pair one for one.
bool sameTerms(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing) {
  const FlatLine x = withoutZeros(a);
  const FlatLine y = withoutZeros(b);
  if (x.count != y.count) return false;
  TermMarks used;
  const TermMarks paired = pair(x.view(), y.view(), pairing, used);
  for (int i = 0; i < x.count; ++i) {
    if (!paired[i]) return false;
  }
  return true;
}

FlatLine scaled(std::span<const FlatTerm> terms, const Rational& k) {
  FlatLine out;
  for (FlatTerm t : terms) {
    t.value *= k;
    out.push(t);
  }
  return out;
}

// The k for which next's form is k times prev's (with the sides as `pairing` says), if any.
std::optional<Rational> scaleBetween(const Form& prev, const Form& next) {
  const Rational* const p[] = {&prev.sides[0].x, &prev.sides[0].number, &prev.sides[1].x,
                               &prev.sides[1].number};
  const Rational* const n[] = {&next.sides[0].x, &next.sides[0].number, &next.sides[1].x,
                               &next.sides[1].number};
  std::optional<Rational> k;
  for (int i = 0; i < 4; ++i) {
    if (!p[i]->isZero()) {
      k = *n[i] / *p[i];
      break;
    }
  }
  if (!k) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    if (*n[i] != *p[i] * *k) return std::nullopt;
  }
  return k;
}

Rational magnitude(const Rational& v) { return v.sign() < 0 ? -v : v; }

// Whether multiplying `line` by k clears one of its denominators: k is a multiple of a
// denominator or a bracket's divisor typed there, even where the product still shows it
// (41.7x/11 times 11 as 458.7x/11).
bool clearsADenominator(const WorkLine& line, const Rational& k) {
  for (const model::Term& term : line.table().terms()) {
    const ExactTerm e = exactTerm(term);
    for (const Rational* d : {&e.den, &e.groupDen}) {
      if (!d->isZero() && (k / *d).isWhole()) return true;
    }
  }
  return false;
}

}  // namespace

std::string_view stepHeading(Step step) {
  switch (step) {
    case Step::kBrackets:
      return "〇 かっこをはずす";
    case Step::kDenominators:
      return "〇 分母をはらう";
    case Step::kTranspose:
      return "〇 移項";
    case Step::kCalculate:
      return "〇 計算";
    case Step::kDivide:
      return "〇 割る";
    case Step::kOther:
      break;
  }
  return "〇 変形";
}

FlatLine flatten(const WorkLine& line) {
  FlatLine out;
  for (const LineTerm& t : line.terms()) out.push({t.isX, t.side, t.value});
  return out;
}

Step recogniseStep(const WorkLine& prev, const WorkLine& next) {
  const FlatLine p = flatten(prev);
  const FlatLine n = flatten(next);
  const bool reordered = sameTerms(p.view(), n.view(), Pairing::kSides) ||
                         sameTerms(p.view(), n.view(), Pairing::kSwapped);
  if (prev.brackets() > next.brackets() && reordered) return Step::kBrackets;
  // Products carried out (3*2 as 6), with the brackets as they were.
  if (prev.brackets() == next.brackets() && next.products() < prev.products() &&
      (prev.form() == next.form() || prev.form() == next.form().swapped())) {
    return Step::kCalculate;
  }
  if (prev.groups().size() != next.groups().size() || reordered) return Step::kOther;
  for (const bool swap : {false, true}) {
    const Form nextForm = swap ? next.form().swapped() : next.form();
    const Pairing sides = swap ? Pairing::kSwapped : Pairing::kSides;
    const std::optional<Rational> k = scaleBetween(prev.form(), nextForm);
    if (!k || *k == Rational(1) || k->isZero()) continue;
    if (!sameTerms(scaled(p.view(), *k).view(), n.view(), sides)) continue;
    const bool enlarges = magnitude(*k) > Rational(1);
    if (next.typedDens() < prev.typedDens() ||
        (enlarges && (next.decimals() < prev.decimals() || clearsADenominator(prev, *k)))) {
      return Step::kDenominators;
    }
    return enlarges ? Step::kOther : Step::kDivide;
  }
  FlatLine negated = scaled(n.view(), Rational(-1));
  if (sameTerms(p.view(), n.view(), Pairing::kNormalised) ||
      sameTerms(p.view(), negated.view(), Pairing::kNormalised)) {
    return Step::kTranspose;
  }
  if (prev.form() == next.form() || prev.form() == next.form().swapped()) {
    return Step::kCalculate;
  }
  return Step::kOther;
}

TermMarks changedTerms(const WorkLine& prev, const WorkLine& next) {
  const FlatLine p = flatten(prev);
  const FlatLine n = flatten(next);
  TermMarks used;
  const TermMarks paired = pair(n.view(), p.view(), Pairing::kSides, used);
  TermMarks changed{};
  for (int i = 0; i < n.count; ++i) changed[i] = !paired[i];
  return changed;
}

TermMarks differingTerms(const WorkLine& line, std::span<const FlatTerm> right) {
  const FlatLine n = flatten(line);
  TermMarks best{};
  int fewest = model::TermTable::kRows + 1;
  for (const bool swap : {false, true}) {
    FlatLine keyed = swap ? scaled(n.view(), Rational(-1)) : n;
    TermMarks used;
    const TermMarks paired = pair(keyed.view(), right, Pairing::kNormalised, used);
    // What is left over on each kind: a combination done right adds up to the same.
    Rational leftOver[2][2];  // [isX][0: this line, 1: the right one]
    for (int i = 0; i < keyed.count; ++i) {
      const FlatTerm& t = keyed.terms[i];
      if (!paired[i]) leftOver[t.isX][0] += t.side == Side::kLeft ? t.value : -t.value;
    }
    for (size_t j = 0; j < right.size(); ++j) {
      const FlatTerm& t = right[j];
      if (!used[j]) leftOver[t.isX][1] += t.side == Side::kLeft ? t.value : -t.value;
    }
    TermMarks marks{};
    int count = 0;
    for (int i = 0; i < keyed.count; ++i) {
      const bool isX = keyed.terms[i].isX;
      marks[i] = !paired[i] && leftOver[isX][0] != leftOver[isX][1];
      count += marks[i];
    }
    if (count < fewest) {
      fewest = count;
      best = marks;
    }
  }
  return best;
}

std::optional<Answer> answerOf(const WorkLine& line) {
  const std::span<const LineTerm> terms = line.terms();
  if (terms.size() != 2 || !line.groups().empty() || line.products() != 0) return std::nullopt;
  if (terms[0].side == terms[1].side || terms[0].isX == terms[1].isX) return std::nullopt;
  const size_t x = terms[0].isX ? 0 : 1;
  if (terms[x].value != Rational(1)) return std::nullopt;
  const size_t number = 1 - x;
  Answer answer{terms[number].value, {}};
  const ExactTerm typed = exactTerm(line.table().at(static_cast<int>(number)));
  if (!typed.den.isZero() && typed.coef.isWhole() && typed.den.isWhole() &&
      (typed.den == Rational(1) || number::gcd(typed.coef.num(), typed.den.num()) != 1)) {
    answer.reduction = valueText(typed.coef) + "/" + valueText(typed.den) + " は " +
                       valueText(answer.value) + " と約分できます";
  }
  return answer;
}

}  // namespace practice
