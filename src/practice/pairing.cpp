// Pairing the terms of two lines, and the marks that pairing gives.
#include "practice/pairing.h"

namespace practice {

namespace {

// pair() with the rule of one pairing, so that each loop compares without a branch on it.
template <class Same>
Paired pairBy(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Same same) {
  Paired paired;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      // A term of `b` already taken is passed over, so duplicates need as many partners: x+x
      // against a single x leaves the second x of `a` unpaired.
      if (!paired.b[j] && a[i].isX == b[j].isX && same(a[i], b[j])) {
        paired.b[j] = true;
        paired.a[i] = true;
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
    // The zeros go before the counts are compared, so x+0 = 3 has the same terms as x = 3.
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

FlatLine negated(std::span<const FlatTerm> terms) {
  FlatLine out;
  for (FlatTerm t : terms) {
    t.value = -t.value;
    out.push(t);
  }
  return out;
}

Paired pair(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing) {
  switch (pairing) {
    case Pairing::kSides:
      return pairBy(a, b, [](const FlatTerm& x, const FlatTerm& y) {
        return x.side == y.side && x.value == y.value;
      });
    case Pairing::kSwapped:
      return pairBy(a, b, [](const FlatTerm& x, const FlatTerm& y) {
        return x.side != y.side && x.value == y.value;
      });
    case Pairing::kNormalised:
      break;
  }
  // kNormalised comes here from the switch. In x+3 = 5 the 3 on the left pairs with a -3 on the
  // right of the other line, as in x = 5-3.
  return pairBy(a, b, [](const FlatTerm& x, const FlatTerm& y) {
    return x.side == y.side ? x.value == y.value : x.value == -y.value;
  });
}

bool sameTerms(std::span<const FlatTerm> a, std::span<const FlatTerm> b, Pairing pairing) {
  const FlatLine x = withoutZeros(a);
  const FlatLine y = withoutZeros(b);
  if (x.count != y.count) return false;
  const Paired paired = pair(x.view(), y.view(), pairing);
  // Looking at `a` alone is enough: each of its terms takes a different term of `b`, and the
  // counts are equal, so none of `b` is left over either.
  for (int i = 0; i < x.count; ++i) {
    if (!paired.a[i]) return false;
  }
  return true;
}

Rational unpairedSum(std::span<const FlatTerm> terms, const TermMarks& paired, bool isX) {
  Rational sum;
  for (size_t i = 0; i < terms.size(); ++i) {
    const FlatTerm& t = terms[i];
    // With 3 left over on the left and 5 on the right, the sum is 3-5 = -2.
    if (!paired[i] && t.isX == isX) sum += t.side == Side::kLeft ? t.value : -t.value;
  }
  return sum;
}

TermMarks changedTerms(const WorkLine& prev, const WorkLine& next) {
  const FlatLine p = flatten(prev);
  const FlatLine n = flatten(next);
  // `next` goes first so that paired.a, and the marks made from it, follow the rows of `next`.
  const Paired paired = pair(n.view(), p.view(), Pairing::kSides);
  TermMarks changed{};
  for (int i = 0; i < n.count; ++i) changed[i] = !paired.a[i];
  return changed;
}

TermMarks differingTerms(const WorkLine& line, std::span<const FlatTerm> right) {
  const FlatLine n = flatten(line);
  TermMarks best{};
  // One more than a line can have marked, so the first pass always sets `best`.
  int fewest = model::TermTable::kRows + 1;
  for (const bool swap : {false, true}) {
    // Swapping the sides is the same as changing every sign where it stands: 5 = x+2 becomes -5 =
    // -x-2, whose terms all pair with those of x+2 = 5.
    const FlatLine keyed = swap ? negated(n.view()) : n;
    const Paired paired = pair(keyed.view(), right, Pairing::kNormalised);
    // What is left over on each kind: a combination done right adds up to the same.
    bool differs[2];  // by isX
    for (const bool isX : {false, true}) {
      // Where `right` leaves 2x and 3x unpaired and the line has 5x, both sums are 5 and the 5x is
      // not marked.
      differs[isX] = unpairedSum(keyed.view(), paired.a, isX) != unpairedSum(right, paired.b, isX);
    }
    TermMarks marks{};
    int count = 0;
    for (int i = 0; i < keyed.count; ++i) {
      marks[i] = !paired.a[i] && differs[keyed.terms[i].isX];
      count += marks[i];
    }
    // On a tie the line as it stands wins over the swapped one, since it is tried first.
    if (count < fewest) {
      fewest = count;
      best = marks;
    }
  }
  return best;
}

}  // namespace practice
