// The measured width of a term against where the row of terms writes it.
#include <gtest/gtest.h>

#include <string>

#include "render/term_row.h"
#include "support/screen.h"

namespace render {
namespace {

using number::Decimal;
using number::operator""_dec;
using testing_support::MemoryConsole;

// A term that ends in the last column stays on its row; one column further right it opens
// a new band: the width the row measures is the width it writes.
TEST(TermRow, MeasuresATermAsItWritesIt) {
  const struct {
    model::Term term;
    bool afterAnother;
    int width;
  } kCases[] = {
      {{.coef = 1, .isX = true}, false, 2},
      {{.coef = -1, .isX = true}, false, 3},
      {{.coef = 1}, true, 2},
      {{.coef = 2, .isX = true}, true, 4},
      {{.coef = 1, .den = 3, .isX = true}, false, 3},
      {{.coef = -1, .den = 3, .isX = true}, true, 5},
      {{.coef = -12, .isX = true}, false, 5},
      {{.coef = 10, .den = 3}, false, 2},
      {{.coef = 5, .den = 3, .factor = 2, .groupDen = 4, .isX = true}, true, 8},
      {{.coef = -6, .factor = -1}, false, 7},
      {{.coef = 3, .side = model::Side::kRight}, true, 4},
  };
  for (const auto& c : kCases) {
    const TermLook look = {.showFactor = c.term.factor != 0, .showGroupDen = c.term.groupDen != 0};
    for (const int start : {screen::kColumns - c.width, screen::kColumns - c.width + 1}) {
      MemoryConsole mc;
      screen::Console& screen = mc.console();
      screen.moveCursor(start - 1, 10);
      TermRow row(screen);
      // A first term one column wide, so that the term under test is not the first.
      if (c.afterAnother) {
        row.write({.coef = 0}, {});
      } else {
        screen.moveCursor(start, 10);
      }
      ASSERT_EQ(screen.cursorColumn(), start);
      row.write(c.term, look);
      const bool fits = start + c.width <= screen::kColumns;
      EXPECT_EQ(screen.cursorRow(), fits ? 10 : 13) << c.term << " from column " << start;
    }
  }
}

}  // namespace
}  // namespace render
