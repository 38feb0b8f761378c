// The term table's checked cell access.
#include "tutor/term_table.h"

namespace tutor {

float& TermTable::at(int row, Column column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumnCount) {
    throw TableIndexError();
  }
  return cells_[row][column];
}

float TermTable::at(int row, Column column) const {
  return const_cast<TermTable*>(this)->at(row, column);
}

void clearTermTable(TutorState& s) { s.table.clear(); }

}  // namespace tutor
