// The mistake in a sum or a product: the student's line is one done right (the previous
// line, its brackets multiplied out, both sides multiplied or divided) but for one
// computed term.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "number/fraction_text.h"
#include "practice/mistake_trial.h"
#include "practice/term_text.h"

namespace practice {

namespace {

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
  const auto typed = [&](int i) { return operand(typedTerm(prev, i, false)); };
  for (int i = 0; i < static_cast<int>(prev.terms().size()); ++i) {
    const LineTerm& t = prev.terms()[static_cast<size_t>(i)];
    std::string origin;
    if (t.group >= 0) {
      const Group& g = prev.groups()[static_cast<size_t>(t.group)];
      if (g.typedFactor && g.divisor.isZero() && g.factor != Rational(1)) {
        origin = operand(number::exactText(g.factor)) + "×" + typed(i);
      }
    }
    same.push_back({{t.isX, t.side, t.value}, origin});
  }
  lines.push_back(same);
  for (const Rational& k : multipliers(prev)) {
    std::vector<Worked> line;
    for (int i = 0; i < static_cast<int>(prev.terms().size()); ++i) {
      // A term of a bracket with a factor or a divisor is not k times a term as typed: its
      // product is no computation to name.
      const LineTerm& t = prev.terms()[static_cast<size_t>(i)];
      const bool asTyped = t.value == t.inner;
      line.push_back({{t.isX, t.side, t.value * k},
                      asTyped ? operand(number::exactText(k)) + "×" + typed(i) : std::string()});
    }
    lines.push_back(line);
  }
  if (const std::optional<Division> d = divisionOf(prev)) {
    lines.push_back(
        {{{true, Side::kLeft, Rational(1)}, ""},
         {{false, Side::kRight, d->b / d->a},
          leadingOperand(number::exactText(d->b)) + "÷" + operand(number::exactText(d->a))}});
  }
  return lines;
}

// --- 計算
// Where the student's line differs from a right one in a single computation: the one
// term of the student's of the kind whose left-over sums differ, and the right line's
// terms of that kind left over.
struct Slip {
  int at = -1;  // the student's term
  bool isX = false;
  std::vector<int> theirs;
};

std::optional<Slip> slipBetween(const FlatLine& mine, std::span<const FlatTerm> right) {
  // Pair the terms that stand as the right line has them (moved with the sign changed
  // counts); what is left over must differ on one kind only, in one term.
  const Paired paired = pair(mine.view(), right, Pairing::kNormalised);
  int wrongKinds = 0;
  Slip slip;
  for (const bool isX : {false, true}) {
    if (unpairedSum(mine.view(), paired.a, isX) != unpairedSum(right, paired.b, isX)) {
      ++wrongKinds;
      slip.isX = isX;
    }
  }
  if (wrongKinds != 1) return std::nullopt;
  int mineCount = 0;
  for (int i = 0; i < mine.count; ++i) {
    if (!paired.a[i] && mine.terms[i].isX == slip.isX) ++mineCount, slip.at = i;
  }
  for (size_t j = 0; j < right.size(); ++j) {
    if (!paired.b[j] && right[j].isX == slip.isX) slip.theirs.push_back(static_cast<int>(j));
  }
  if (mineCount != 1 || slip.theirs.empty()) return std::nullopt;
  return slip;
}

// The computation done right as it stands on `side` of the student's line (whose sides
// are the right line's swapped when `swapped`), and what it comes to: the one term's
// origin, or the terms combined, those already on that side first.
std::pair<std::string, Rational> computation(const Slip& slip, const std::vector<Worked>& right,
                                             Side side, bool swapped) {
  const auto onSide = [&](const FlatTerm& t) {
    const Side s = swapped ? other(t.side) : t.side;
    return s == side ? t.value : -t.value;
  };
  if (slip.theirs.size() == 1) {
    // The computation's own value, whichever side the student's term stands on.
    const Worked& w = right[static_cast<size_t>(slip.theirs[0])];
    return {w.origin, w.term.value};
  }
  std::string expression;
  Rational total;
  for (const bool there : {true, false}) {
    for (const int j : slip.theirs) {
      const FlatTerm& t = right[static_cast<size_t>(j)].term;
      if (((swapped ? other(t.side) : t.side) == side) != there) continue;
      const Rational v = onSide(t);
      expression += valueTerm(v, slip.isX, !expression.empty());
      total += v;
    }
  }
  return {expression, total};
}

// Whether the result of `expression` is written with its sign: a positive product or
// quotient of a negative operand, "(-3)×(-2) は +6".
bool showsSign(const std::string& expression, const Rational& total) {
  return total.sign() > 0 && expression.find("(-") != std::string::npos;
}

}  // namespace

std::optional<Diagnosis> arithmetic(const Trial& trial) {
  const FlatLine n = flatten(trial.next());
  for (const std::vector<Worked>& right : rightLines(trial.prev())) {
    FlatLine rightFlat;
    for (const Worked& w : right) rightFlat.push(w.term);
    for (const bool swap : {false, true}) {
      const FlatLine keyed = swap ? negated(n.view()) : n;
      const std::optional<Slip> slip = slipBetween(keyed, rightFlat.view());
      if (!slip) continue;
      // A term as it was, left over, is no computation.
      if (slip->theirs.size() == 1 && right[static_cast<size_t>(slip->theirs[0])].origin.empty()) {
        continue;
      }
      const auto [expression, total] = computation(*slip, right, n.terms[slip->at].side, swap);
      TermMarks red{};
      red[slip->at] = true;
      return Diagnosis{Mistake::kArithmetic,
                       "✕ 計算を見直しましょう。" + expression + " は " +
                           valueTerm(total, slip->isX, showsSign(expression, total)) + " です",
                       red};
    }
  }
  return std::nullopt;
}

}  // namespace practice
