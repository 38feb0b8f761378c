// The table of terms that every step works on, and the values that pass from one
// routine of the tutor to the next, held in one object.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/numbers.h"

namespace tutor {

// An index outside the table: an error of the console library.
class TableIndexError : public console::ConsoleError {
 public:
  TableIndexError() : console::ConsoleError("table index out of range") {}
};

// Columns of a row; a 0 in den, factor or groupDen means none.
enum Column { kCoef = 0, kDen, kFactor, kGroupDen, kGroupPos, kIsX, kSide };

// `factor` of a group typed with the multiplier 0, as in 0(x+1): a 0 there means none,
// so a typed 0 is kept as negative zero, which every comparison still takes for 0.
inline constexpr float kZeroMultiplier = -0.0f;

class TermTable {
 public:
  static constexpr int kRows = 11;
  static constexpr int kColumnCount = 7;

  // The cell of `row` (0..10) and `column`; TableIndexError outside the table.
  float& at(int row, Column column) {
    check(row, column);
    return cells_[row][column];
  }
  float at(int row, Column column) const {
    check(row, column);
    return cells_[row][column];
  }

  float& coef(int row) { return at(row, kCoef); }
  float& den(int row) { return at(row, kDen); }
  float& factor(int row) { return at(row, kFactor); }
  float& groupDen(int row) { return at(row, kGroupDen); }
  float& groupPos(int row) { return at(row, kGroupPos); }
  float& isX(int row) { return at(row, kIsX); }
  float& side(int row) { return at(row, kSide); }
  float coef(int row) const { return at(row, kCoef); }
  float den(int row) const { return at(row, kDen); }
  float factor(int row) const { return at(row, kFactor); }
  float groupDen(int row) const { return at(row, kGroupDen); }
  float groupPos(int row) const { return at(row, kGroupPos); }
  float isX(int row) const { return at(row, kIsX); }
  float side(int row) const { return at(row, kSide); }

  // Whether `row` has a pending multiplier, a typed 0 included.
  bool hasFactor(int row) const { return factor(row) != 0 || std::signbit(factor(row)); }

  // Every cell 0.
  void clear() { cells_ = {}; }

 private:
  static void check(int row, Column column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumnCount) [[unlikely]] {
      throw TableIndexError();
    }
  }

  std::array<std::array<float, kColumnCount>, kRows> cells_{};
};

// Everything the tutor's routines share for one run: the console they write on, the
// table and the values that one routine leaves for another.
struct TutorState {
  explicit TutorState(console::Console& c) : console(c) {}

  console::Console& console;
  TermTable table;
  std::string inputLine;
  std::string scanText;
  int termCount = 0;
  int errorFlag = 0;
  int currentRow = 0;
  int sideMark = 0;
  int displayMode = 0;
  float workNum = 0;
  float workDen = 0;
  float xTotal = 0;
  float numberTotal = 0;
};

// Sets all 77 cells of the table to 0.
void clearTermTable(TutorState& s);

}  // namespace tutor
