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
  if (prev.brackets() > next.brackets() && reordered) return StepId::kBrackets;
  // Products carried out (3*2 as 6), with the brackets as they were.
  if (prev.brackets() == next.brackets() && next.products() < prev.products() &&
      (prev.form() == next.form() || prev.form() == next.form().swapped())) {
    return StepId::kTotals;
  }
  if (prev.groups().size() != next.groups().size() || reordered) return std::nullopt;
  for (const bool swap : {false, true}) {
    const Form nextForm = swap ? next.form().swapped() : next.form();
    const Pairing sides = swap ? Pairing::kSwapped : Pairing::kSides;
    const std::optional<Rational> k = scaleBetween(prev.form(), nextForm);
    if (!k || *k == Rational(1) || k->isZero()) continue;
    if (!sameTerms(scaled(p.view(), *k).view(), n.view(), sides)) continue;
    const bool enlarges = magnitude(*k) > Rational(1);
    if (next.typedDens() < prev.typedDens() ||
        (enlarges && (next.decimals() < prev.decimals() || clearsADenominator(prev, *k)))) {
      return StepId::kDenominators;
    }
    if (enlarges) return std::nullopt;
    return StepId::kSolve;
  }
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
  if (terms.size() != 2 || !line.groups().empty() || line.products() != 0) return std::nullopt;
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
