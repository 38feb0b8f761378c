// Strips composed on the row and the rules their callers keep: each broken rule stops the
// program in a build with checks.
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

TEST(CompositionDeathTest, EachBrokenRuleStopsTheProgram) {
  if (!base::kChecks) GTEST_SKIP() << "built without checks";
  const struct {
    const char* misuseName;
    const char* rule;  // the broken rule's text, as a pattern
    void (*misuse)(Console& c);
  } kMisuses[] = {
      {"committed after the cursor moved", ".*column_ == column_",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composePlusTwelve(composition);
         c.moveCursor(50, 5);
         composition.commit();
       }},
      {"committed on a row that scrolled", ".*rowAt.*== row_",
       [](Console& c) {
         c.moveCursor(30, kRows - 1);
         CellSpace space;
         Composition composition(c, space);
         composePlusTwelve(composition);
         c.endLine();
         c.moveCursor(30, kRows - 1);
         composition.commit();
       }},
      {"spilled after the cursor moved", ".*column_ == column_",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composePlusTwelve(composition);
         c.moveCursor(50, 5);
         composition.spill();
       }},
      {"ended twice", "!ended_",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composition.commit();
         composition.commit();
       }},
      {"never ended", "ended_",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composePlusTwelve(composition);
       }},
      {"written without its commit", "!strip.onRow",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composePlusTwelve(composition);
         c.write(composition.strip());
       }},
      {"cut on the row", "!onRow_",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composePlusTwelve(composition);
         CellSpace tailSpace;
         composition.strip().cut(1, tailSpace);
       }},
      {"past its capacity", ".*columns_ <= kCapacity",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         for (int i = 0; i < 5; ++i) composition.strip().addRepeated('-', 16, NORMAL_COLOUR);
       }},
      {"more wide characters than it holds", "wides_ < kMaxWide",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         for (int i = 0; i <= CellStrip::kMaxWide; ++i) {
           composition.strip().addCells("ｘ"_cells, NORMAL_COLOUR);
         }
       }},
      {"a wide character as ASCII", ".*printableAsciiAt",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composition.strip().addAscii("×", NORMAL_COLOUR);
       }},
      {"a control character as ASCII", ".*printableAsciiAt",
       [](Console& c) {
         CellSpace space;
         Composition composition(c, space);
         composition.strip().addCharIf(true, '\n', NORMAL_COLOUR);
       }},
  };
  for (const auto& m : kMisuses) {
    EXPECT_DEATH(
        {
          MemoryConsole mc;
          mc.console().moveCursor(30, 5);
          m.misuse(mc.console());
        },
        std::string("ichiji: broken rule: ") + m.rule)
        << m.misuseName;
  }
}

}  // namespace
}  // namespace screen
