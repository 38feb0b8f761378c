// A line of working as the practice mode compares it: every term's exact value, its
// side and kind and the bracket it stands in, and the sums of each side.
#pragma once

#include <array>
#include <span>

#include "model/term_table.h"
#include "practice/exact.h"

namespace practice {

using model::Side;

// One term of a line.
struct LineTerm {
  Rational value;  // its whole value: coef times the factor, over den and groupDen
  Rational inner;  // coef over den, as it stands inside its bracket
  bool isX = false;
  Side side = Side::kLeft;
  int group = -1;         // index of its bracket, -1 outside
  bool typedDen = false;  // typed with a denominator or a bracket's divisor
  bool decimal = false;   // its coefficient has a fraction part
};

// A bracket: its terms are terms[first] to terms[first + count - 1].
struct Group {
  Rational factor;  // the multiplier typed before it; 1 when none
  bool typedFactor = false;
  Rational divisor;  // typed after it; 0 when none
  int first = 0;
  int count = 0;
};

// The sums of each side's x terms and numbers.
struct Form {
  std::array<Linear, 2> sides;  // indexed by Side
  Linear& operator[](Side s) { return sides[s == Side::kRight]; }
  const Linear& operator[](Side s) const { return sides[s == Side::kRight]; }
  // Left minus right: the line as ax+b=0.
  Linear difference() const { return sides[0] - sides[1]; }
  Form swapped() const { return {{sides[1], sides[0]}}; }
  // The term's value added to its side.
  void add(bool isX, Side side, const Rational& v) {
    Linear& l = (*this)[side];
    (isX ? l.x : l.number) += v;
  }
  bool operator==(const Form&) const = default;
};

class WorkLine {
 public:
  // The line of `table`, which the parser accepted; OverflowError when a value does not
  // fit the exact numbers.
  explicit WorkLine(const model::TermTable& table);

  const model::TermTable& table() const { return table_; }
  std::span<const LineTerm> terms() const { return {terms_.data(), static_cast<size_t>(count_)}; }
  std::span<const Group> groups() const {
    return {groups_.data(), static_cast<size_t>(groupCount_)};
  }
  const Form& form() const { return form_; }
  Solutions solutions() const { return solutionsOf(form_[Side::kLeft], form_[Side::kRight]); }
  // Terms typed with a denominator, and with a decimal coefficient.
  int typedDens() const { return typedDens_; }
  int decimals() const { return decimals_; }
  // Products not yet carried out: terms with a factor outside brackets (3*2, 2*3x) and
  // brackets of one term after a factor (3*(-5)), as the tutor's rows write them.
  int products() const { return products_; }
  // The products outside brackets alone (3*2, 2*3x).
  int factorTerms() const { return factorTerms_; }
  // The other brackets, those the distributive law opens.
  int brackets() const { return groupCount_ - (products_ - factorTerms_); }

 private:
  model::TermTable table_;
  std::array<LineTerm, model::TermTable::kRows> terms_;
  std::array<Group, model::TermTable::kRows> groups_;
  int count_ = 0;
  int groupCount_ = 0;
  Form form_;
  int typedDens_ = 0;
  int decimals_ = 0;
  int products_ = 0;
  int factorTerms_ = 0;  // the products outside brackets
};

}  // namespace practice
