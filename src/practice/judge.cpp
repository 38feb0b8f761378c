// Telling the step a line was from the line before it.
#include "practice/judge.h"

#include <array>
#include <cstddef>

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

// "〇 " and a step's name, put together when the program is compiled.
struct VerdictHeading {
  std::array<char, 64> chars{};
  size_t size = 0;
  constexpr void append(std::string_view text) {
    // A name too long for `chars` stops the compile.
    if (size + text.size() > chars.size()) throw "verdict heading too long";
    for (const char ch : text) chars[size++] = ch;
  }
  std::string_view view() const { return {chars.data(), size}; }
};

constexpr auto kVerdictHeadings = [] {
  std::array<VerdictHeading, steps::kSteps.size()> headings{};
  for (size_t i = 0; i < steps::kSteps.size(); ++i) {
    headings[i].append("〇 ");
    headings[i].append(steps::kSteps[i].name);
  }
  return headings;
}();

}  // namespace

std::string_view verdictHeading(std::optional<steps::StepId> step) {
  if (!step) return "〇 変形";
  return kVerdictHeadings[static_cast<size_t>(*step)].view();
}

std::optional<steps::StepId> recogniseStep(const WorkLine& prev, const WorkLine& next) {
  using steps::StepId;
  const FlatLine p = flatten(prev);
  const FlatLine n = flatten(next);
  const bool reordered = sameTerms(p.view(), n.view(), Pairing::kSides) ||
                         sameTerms(p.view(), n.view(), Pairing::kSwapped);
  const bool sameGroups = prev.groups().size() == next.groups().size();
  if (prev.brackets() > next.brackets() && reordered) return StepId::kBrackets;
  // Products carried out (3*2 as 6), with the brackets as they were.
  if (prev.brackets() == next.brackets() && next.products() < prev.products() &&
      (prev.form() == next.form() || prev.form() == next.form().swapped())) {
    return StepId::kTotals;
  }
  if (reordered) return std::nullopt;
  for (const bool swap : {false, true}) {
    const Form nextForm = swap ? next.form().swapped() : next.form();
    const Pairing sides = swap ? Pairing::kSwapped : Pairing::kSides;
    const std::optional<Rational> k = scaleBetween(prev.form(), nextForm);
    if (!k || *k == Rational(1) || k->isZero()) continue;
    if (!sameTerms(scaled(p.view(), *k).view(), n.view(), sides)) continue;
    const bool enlarges = magnitude(*k) > Rational(1);
    // Across brackets only a division is one step: 3(x-2)=9 to x-2=3.
    if (!sameGroups) return enlarges ? std::nullopt : std::optional(StepId::kSolve);
    if (next.typedDens() < prev.typedDens() ||
        (enlarges && (next.decimals() < prev.decimals() || clearsADenominator(prev, *k)))) {
      return StepId::kDenominators;
    }
    if (enlarges) return std::nullopt;
    return StepId::kSolve;
  }
  // Brackets removed or added along with a move or a sum: more than one step.
  if (!sameGroups) return std::nullopt;
  FlatLine negated = scaled(n.view(), Rational(-1));
  if (sameTerms(p.view(), n.view(), Pairing::kNormalised) ||
      sameTerms(p.view(), negated.view(), Pairing::kNormalised)) {
    return StepId::kTranspose;
  }
  if (prev.form() == next.form() || prev.form() == next.form().swapped()) {
    return StepId::kTotals;
  }
  return std::nullopt;
}

std::optional<Answer> answerOf(const WorkLine& line) {
  const std::span<const LineTerm> terms = line.terms();
  if (terms.size() != 2 || line.groups().size() > 1 || line.factorTerms() != 0) {
    return std::nullopt;
  }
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
  answer.reduction = number::exactText(typed.coef) + "/" + number::exactText(typed.den) +
                     " は約分すると " + number::fractionText(innerValue(typed)) +
                     " です。答えは ｘ = " + number::fractionText(answer.value) + " と書きましょう";
  return answer;
}

}  // namespace practice
