// Pairing the terms of two lines, and the marks that pairing gives.
#include "practice/pairing.h"

namespace practice {

namespace {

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

// The terms with a value other than 0: a 0 adds nothing to a side.
FlatLine withoutZeros(std::span<const FlatTerm> terms) {
  FlatLine out;
  for (const FlatTerm& t : terms) {
    if (!t.value.isZero()) out.push(t);
  }
  return out;
}

}  // namespace

FlatLine flatten(const WorkLine& line) {
  FlatLine out;
  for (const LineTerm& t : line.terms()) out.push({t.isX, t.side, t.value});
  return out;
}

FlatLine scaled(std::span<const FlatTerm> terms, const Rational& k) {
  FlatLine out;
  for (FlatTerm t : terms) {
    t.value *= k;
    out.push(t);
  }
  return out;
}

Paired pair(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing) {
  Paired paired;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      if (!paired.b[j] && sameKey(a[i], b[j], pairing)) {
        paired.b[j] = true;
        paired.a[i] = true;
        break;
      }
    }
  }
  return paired;
}

bool sameTerms(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing) {
  const FlatLine x = withoutZeros(a);
  const FlatLine y = withoutZeros(b);
  if (x.count != y.count) return false;
  const Paired paired = pair(x.view(), y.view(), pairing);
  for (int i = 0; i < x.count; ++i) {
    if (!paired.a[i]) return false;
  }
  return true;
}

Rational unpairedSum(std::span<const FlatTerm> terms, const TermMarks& paired, bool isX) {
  Rational sum;
  for (size_t i = 0; i < terms.size(); ++i) {
    const FlatTerm& t = terms[i];
    if (!paired[i] && t.isX == isX) sum += t.side == Side::kLeft ? t.value : -t.value;
  }
  return sum;
}

TermMarks changedTerms(const WorkLine& prev, const WorkLine& next) {
  const FlatLine p = flatten(prev);
  const FlatLine n = flatten(next);
  const Paired paired = pair(n.view(), p.view(), Pairing::kSides);
  TermMarks changed{};
  for (int i = 0; i < n.count; ++i) changed[i] = !paired.a[i];
  return changed;
}

TermMarks differingTerms(const WorkLine& line, std::span<const FlatTerm> right) {
  const FlatLine n = flatten(line);
  TermMarks best{};
  int fewest = model::TermTable::kRows + 1;
  for (const bool swap : {false, true}) {
    const FlatLine keyed = swap ? scaled(n.view(), Rational(-1)) : n;
    const Paired paired = pair(keyed.view(), right, Pairing::kNormalised);
    // What is left over on each kind: a combination done right adds up to the same.
    bool differs[2];  // by isX
    for (const bool isX : {false, true}) {
      differs[isX] = unpairedSum(keyed.view(), paired.a, isX) != unpairedSum(right, paired.b, isX);
    }
    TermMarks marks{};
    int count = 0;
    for (int i = 0; i < keyed.count; ++i) {
      marks[i] = !paired.a[i] && differs[keyed.terms[i].isX];
      count += marks[i];
    }
    if (count < fewest) {
      fewest = count;
      best = marks;
    }
  }
  return best;
}

}  // namespace practice
