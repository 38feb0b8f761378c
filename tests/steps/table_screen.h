// A tutor state over an in-memory console, set up as the steps find it after the echo
// line, and the window rows they print as text and red-cell marks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/session.h"
#include "tutor/term_table.h"

namespace steps_testing {

// One row of the term table, in column order.
struct Term {
  float coef, den, factor, groupDen, groupPos, isX, side;
};

class StepScreen {
 public:
  // The terms in rows 0.., the echo line on window row 0, the cursor at column 0 of row 1.
  explicit StepScreen(const std::vector<Term>& terms) : s(mc.console()) {
    for (const Term& t : terms) {
      const int r = s.termCount++;
      s.table.coef(r) = t.coef;
      s.table.den(r) = t.den;
      s.table.factor(r) = t.factor;
      s.table.groupDen(r) = t.groupDen;
      s.table.groupPos(r) = t.groupPos;
      s.table.isX(r) = t.isX;
      s.table.side(r) = t.side;
    }
    console().write("一 次 方 程 式");
    console().endLine();
  }

  // An empty line, then a heading with the cursor at its column 30, as the result row
  // of the pending factors finds it.
  void openResultLine() {
    console().endLine();
    console().write("　かっこをはずす");
    console().tabTo(30);
    s.sideMark = 0;
  }

  console::Console& console() { return mc.console(); }

  // Window rows 1 up to the row above the cursor: each row's text, then its colours
  // ("r" under every red column).
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int r = 1; r < console().cursorRow(); ++r) {
      out.push_back(mc.windowText(r));
      out.push_back(mc.windowColours(r));
    }
    return out;
  }

  // (coef, den) of every row in use.
  std::vector<std::pair<float, float>> fractions() const {
    std::vector<std::pair<float, float>> out;
    for (int r = 0; r < s.termCount; ++r) out.emplace_back(s.table.coef(r), s.table.den(r));
    return out;
  }

  // Whether factor, groupDen and groupPos are 0 on every row in use.
  bool plain() const {
    for (int r = 0; r < s.termCount; ++r) {
      if (s.table.factor(r) != 0 || s.table.groupDen(r) != 0 || s.table.groupPos(r) != 0) {
        return false;
      }
    }
    return true;
  }

  testing_support::MemoryConsole mc;
  tutor::TutorState s;
};

// `text` starting at `column` of a row.
inline std::string at(int column, const std::string& text) {
  return std::string(column, ' ') + text;
}
// Colour marks `text` starting at `column`, the columns before it normal.
inline std::string marks(int column, const std::string& text) {
  return std::string(column, '.') + text;
}

}  // namespace steps_testing
