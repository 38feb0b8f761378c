// Telling the step a line was from the line before it.
#include "practice/judge.h"

#include "number/fraction_text.h"

namespace practice {

namespace {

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

Step recogniseStep(const WorkLine& prev, const WorkLine& next) {
  const FlatLine p = flatten(prev);
  const FlatLine n = flatten(next);
  const bool reordered = sameTerms(p.view(), n.view(), Pairing::kSides) ||
                         sameTerms(p.view(), n.view(), Pairing::kSwapped);
  if (prev.groups().size() > next.groups().size() && reordered) return Step::kBrackets;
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

std::optional<Answer> answerOf(const WorkLine& line) {
  const std::span<const LineTerm> terms = line.terms();
  if (terms.size() != 2 || !line.groups().empty()) return std::nullopt;
  if (terms[0].side == terms[1].side || terms[0].isX == terms[1].isX) return std::nullopt;
  const size_t x = terms[0].isX ? 0 : 1;
  if (terms[x].value != Rational(1)) return std::nullopt;
  const size_t number = 1 - x;
  Answer answer{terms[number].value, {}};
  const ExactTerm typed = exactTerm(line.table().at(static_cast<int>(number)));
  if (!typed.den.isZero() && typed.coef.isWhole() && typed.den.isWhole() &&
      (typed.den == Rational(1) || number::gcd(typed.coef.num(), typed.den.num()) != 1)) {
    answer.reduction = number::exactText(typed.coef) + "/" + number::exactText(typed.den) + " は " +
                       number::exactText(answer.value) + " と約分できます";
  }
  return answer;
}

}  // namespace practice
