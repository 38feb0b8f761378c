// A parsed line's terms read exactly, with its brackets and side sums.
#include "practice/work_line.h"

namespace practice {

WorkLine::WorkLine(const model::TermTable& table) : table_(table) {
  for (const model::Term& t : table_.terms()) {
    const ExactTerm e = exactTerm(t);
    LineTerm& term = terms_[count_];
    term.value = termValue(e);
    term.inner = innerValue(e);
    term.isX = t.isX;
    term.side = t.side;
    term.typedDen = !e.den.isZero() || !e.groupDen.isZero();
    term.decimal = !e.coef.isWhole();
    if (t.groupPos != 0) {
      if (t.groupPos == 1) {
        Group& g = groups_[groupCount_++];
        g.typedFactor = e.hasFactor;
        g.factor = e.hasFactor ? e.factor : Rational(1);
        g.divisor = e.groupDen;
        g.first = count_;
      }
      // Later terms join the newest bracket, so a bracket's terms must be adjacent in the table
      // and begin with position 1.
      ++groups_[groupCount_ - 1].count;
      term.group = groupCount_ - 1;
    }
    typedDens_ += term.typedDen;
    decimals_ += term.decimal;
    factorTerms_ += t.groupPos == 0 && t.hasFactor();
    form_.add(term.isX, term.side, term.value);
    ++count_;
  }
  // Brackets of one term can be counted only now that every `count` is final. For 2*3x+4*(-5),
  // `factorTerms_` is 1 and `products_` becomes 2, which leaves brackets() at 1 - (2 - 1) = 0.
  products_ = factorTerms_;
  for (const Group& g : groups()) products_ += g.count == 1 && g.typedFactor;
}

}  // namespace practice
