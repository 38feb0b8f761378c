// Helpers for the step tests: a table of plain terms to start from, and what a step left
// on the in-memory screen, split at the column where the rows of terms begin.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "tutor/term_table.h"

namespace step_screen {

constexpr int kTermColumn = 30;

// A plain term: no denominator, factor or group.
struct Term {
  float coef;
  float isX;
  float side;
  bool operator==(const Term&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Term& t) {
  return os << "(" << t.coef << ", " << t.isX << ", " << t.side << ")";
}

inline void setTerms(tutor::TutorState& s, const std::vector<Term>& terms) {
  s.table.clear();
  s.termCount = static_cast<int>(terms.size());
  for (int r = 0; r < s.termCount; ++r) {
    s.table.coef(r) = terms[r].coef;
    s.table.isX(r) = terms[r].isX;
    s.table.side(r) = terms[r].side;
  }
}

inline std::vector<Term> terms(const tutor::TutorState& s) {
  std::vector<Term> out;
  for (int r = 0; r < s.termCount; ++r) {
    out.push_back({s.table.coef(r), s.table.isX(r), s.table.side(r)});
  }
  return out;
}

struct ScreenRow {
  std::string left;          // columns 0-29 as text, trailing blanks dropped
  std::string right;         // from column 30 to the last column written
  std::string red;           // from column 30: "r" for a red column, "." otherwise
  std::string leftRed = "";  // the same marks for columns 0-29, trailing "." dropped
  bool operator==(const ScreenRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ScreenRow& r) {
  os << "{\"" << r.left << "\" | \"" << r.right << "\" | " << r.red;
  if (!r.leftRed.empty()) os << " | red before the tab: " << r.leftRed;
  return os << "}";
}

inline ScreenRow screenRow(const console::Console& c, int row) {
  const console::Row& cells = c.windowRow(row);
  ScreenRow out;
  for (int col = 0; col < cells.extent(); ++col) {
    const char mark = cells.colour(col) == console::HIGHLIGHT_COLOUR ? 'r' : '.';
    if (col < kTermColumn) {
      out.left += cells.glyph(col);
      out.leftRed += mark;
    } else {
      out.right += cells.glyph(col);
      out.red += mark;
    }
  }
  out.left.erase(out.left.find_last_not_of(' ') + 1);
  out.leftRed.erase(out.leftRed.find_last_not_of('.') + 1);
  return out;
}

// Window rows 0 to the last one used.
inline std::vector<ScreenRow> usedRows(const console::Console& c) {
  int last = -1;
  for (int r = 0; r < console::kRows; ++r) {
    if (c.windowRow(r).used()) last = r;
  }
  std::vector<ScreenRow> out;
  for (int r = 0; r <= last; ++r) out.push_back(screenRow(c, r));
  return out;
}

}  // namespace step_screen
