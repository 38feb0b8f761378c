// Strips composed on the row: what stays where it was committed and what a spilled strip
// leaves behind (the rules their callers keep are in base/broken_rules_test.cpp).
#include "screen/composition.h"

#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace screen {
namespace {

using testing_support::MemoryConsole;

// "+12" composed at column 30 of row 5, as a term is.
void composePlusTwelve(Composition& composition) {
  composition.strip().addAscii("+", NORMAL_COLOUR);
  composition.strip().addNumber(12, HIGHLIGHT_COLOUR);
}

TEST(Composition, CommittedStaysAndSpilledLeavesTheRowAsItWas) {
  MemoryConsole mc;
  Console& c = mc.console();
  c.moveCursor(30, 5);
  {
    CellSpace space;
    Composition composition(c, space);
    composePlusTwelve(composition);
    composition.commit();
  }
  EXPECT_EQ(mc.windowText(5), std::string(30, ' ') + "+12");
  EXPECT_EQ(mc.windowColours(5), std::string(31, '.') + "rr");
  EXPECT_EQ(c.cursorColumn(), 33);

  c.moveCursor(40, 7);
  CellSpace space;
  Composition composition(c, space);
  composePlusTwelve(composition);
  const CellStrip& spilled = composition.spill();
  EXPECT_EQ(mc.windowText(7), "");
  // Written elsewhere, and nothing of it left behind on row 7.
  c.moveCursor(10, 8);
  c.write(spilled);
  c.moveCursor(38, 7);
  c.write("ab");
  c.write("cdefg");
  EXPECT_EQ(mc.windowText(7), std::string(38, ' ') + "abcdefg");
  EXPECT_EQ(mc.windowText(8), std::string(10, ' ') + "+12");
}

}  // namespace
}  // namespace screen
