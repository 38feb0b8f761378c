// Telling the step a line was from the line before it.
#include "practice/judge.h"

#include "practice/value_text.h"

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
  const bool sameGroups = prev.groups().size() == next.groups().size();
  if (prev.groups().size() > next.groups().size() && reordered) return Step::kBrackets;
  if (reordered) return Step::kOther;
  for (const bool swap : {false, true}) {
    const Form nextForm = swap ? next.form().swapped() : next.form();
    const Pairing sides = swap ? Pairing::kSwapped : Pairing::kSides;
    const std::optional<Rational> k = scaleBetween(prev.form(), nextForm);
    if (!k || *k == Rational(1) || k->isZero()) continue;
    if (!sameTerms(scaled(p.view(), *k).view(), n.view(), sides)) continue;
    const bool enlarges = magnitude(*k) > Rational(1);
    // Across brackets only a division is one step: 3(x-2)=9 to x-2=3.
    if (!sameGroups) return enlarges ? Step::kOther : Step::kDivide;
    if (next.typedDens() < prev.typedDens() ||
        (enlarges && (next.decimals() < prev.decimals() || clearsADenominator(prev, *k)))) {
      return Step::kDenominators;
    }
    return enlarges ? Step::kOther : Step::kDivide;
  }
  // Brackets removed or added along with a move or a sum: more than one step.
  if (!sameGroups) return Step::kOther;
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
  if (terms.size() != 2 || line.groups().size() > 1) return std::nullopt;
  if (terms[0].side == terms[1].side || terms[0].isX == terms[1].isX) return std::nullopt;
  const int x = terms[0].isX ? 0 : 1;
  const model::Term& xTerm = line.table().at(x);
  if (xTerm.groupPos != 0 || xTerm.den != 0 || terms[x].value != Rational(1)) {
    return std::nullopt;
  }
  const ExactTerm typed = exactTerm(line.table().at(1 - x));
  if (!line.groups().empty()) {
    // One bracket around the number, with nothing but a sign before it: (-6), -(6).
    const Group& bracket = line.groups()[0];
    if (!bracket.divisor.isZero() || magnitude(bracket.factor) != Rational(1)) {
      return std::nullopt;
    }
    if (bracket.factor.sign() < 0 && typed.coef.sign() < 0) return std::nullopt;
  }
  Answer answer{terms[1 - x].value, {}};
  if (typed.den.isZero()) return answer;
  if (!typed.coef.isWhole() || !typed.den.isWhole()) return std::nullopt;
  if (typed.den != Rational(1) && number::gcd(typed.coef.num(), typed.den.num()) == 1) {
    return answer;
  }
  answer.reduction = valueText(typed.coef) + "/" + valueText(typed.den) + " は約分すると " +
                     valueText(innerValue(typed), true) +
                     " です。答えは ｘ = " + valueText(answer.value, true) + " と書きましょう";
  return answer;
}

}  // namespace practice
