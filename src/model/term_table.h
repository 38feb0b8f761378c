// The table of terms that every step works on: one typed row per term of the equation,
// at most 11 of them, and how many are in use.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/check.h"
#include "number/decimal.h"

namespace model {

enum class Side : uint8_t { kLeft, kRight };

// One term; a 0 in den, factor or groupDen means none. Its value is
// coef * factor / (den * groupDen), each exact (number::toRational), a missing one 1.
struct Term {
  number::Decimal coef = 0;
  number::Decimal den = 0;
  number::Decimal factor = 0;
  number::Decimal groupDen = 0;
  int groupPos = 0;  // 1, 2, ... inside a group, 0 outside
  bool isX = false;
  Side side = Side::kLeft;
  // The group's multiplier was typed as 0, as in 0(x+1): factor 0 alone means none.
  bool zeroFactor = false;

  // Whether the term has a pending multiplier, a typed 0 included.
  bool hasFactor() const { return !factor.isZero() || zeroFactor; }
  bool operator==(const Term&) const = default;
};

class TermTable {
 public:
  static constexpr int kRows = 11;

  // The term in `row` (0..10); a row outside the table stops the program, in every build.
  Term& at(int row) {
    check(row);
    return terms_[row];
  }
  const Term& at(int row) const {
    check(row);
    return terms_[row];
  }
  // Rows 0..termCount-1; a termCount outside 0..11 stops the program, in every build.
  std::span<Term> terms() {
    checkCount();
    return {terms_.data(), static_cast<size_t>(termCount)};
  }
  std::span<const Term> terms() const {
    checkCount();
    return {terms_.data(), static_cast<size_t>(termCount)};
  }

  // Every term cleared and none in use.
  void clear() { *this = TermTable(); }

  // The rows in use, 0..termCount-1.
  int termCount = 0;

 private:
  // One compare each, with the report out of line.
  static void check(int row) { ICHIJI_CHECK_ALWAYS(0 <= row && row < kRows); }
  void checkCount() const { ICHIJI_CHECK_ALWAYS(0 <= termCount && termCount <= kRows); }

  std::array<Term, kRows> terms_{};
};

}  // namespace model
