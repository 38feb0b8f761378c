// The screen model: cells, widths, row ends, scrolling, tabs and control characters.
#include <gtest/gtest.h>

#include "support/session.h"

namespace screen {
namespace {

using testing_support::MemoryConsole;

// Columns count cells, not characters: a takes 0, ｘ takes 1 and 2, b takes 3, which leaves the
// cursor at 4. The second write puts e at 4 and the eight characters of <U+0301> at 5 to 12, hence
// 13.
TEST(Screen, WideCharactersFillTwoCellsAndCombiningMarksShowTheirCodePoint) {
  MemoryConsole mc;
  Console& c = mc.console();
  c.write("aｘb");
  EXPECT_EQ(c.cursorColumn(), 4);
  const Row& row = c.windowRow(0);
  EXPECT_EQ(row.code(1), U'ｘ');
  // The right half of a wide character holds a marker instead of a second copy of the code.
  EXPECT_EQ(row.code(2), kContinuation);
  c.write("e\u0301");
  EXPECT_EQ(c.cursorColumn(), 13);
  EXPECT_EQ(mc.windowText(0), "aｘbe<U+0301>");
}

// The two wide characters cover columns 0-1 and 2-3. Writing at 1 hits the right half of the
// first, so column 0 goes blank; writing at 2 hits the left half of the second, so column 3 does.
// No half is ever left standing alone.
TEST(Screen, OverwritingHalfAWideCharacterBlanksTheOtherHalf) {
  MemoryConsole mc;
  Console& c = mc.console();
  c.write("ｘｘ");
  c.moveCursor(1, 0);
  c.write("1");
  EXPECT_EQ(mc.windowText(0), " 1ｘ");
  c.moveCursor(2, 0);
  c.write("9");
  EXPECT_EQ(mc.windowText(0), " 19 ");
}

TEST(Screen, LastColumnLeavesARowEndPending) {
  MemoryConsole mc;
  Console& c = mc.console();
  c.write(std::string(80, 'a'));
  EXPECT_EQ(c.cursorRow(), 0);
  // Columns run from 0 to 79, so 80 means the row is full but the cursor has not yet gone down.
  // Moving down at once would make the endLine below skip a row.
  EXPECT_EQ(c.cursorColumn(), 80);
  c.endLine();  // only one row down from the pending state
  EXPECT_EQ(c.cursorRow(), 1);
  EXPECT_EQ(c.cursorColumn(), 0);
  c.write(std::string(80, 'b'));
  c.write("c");  // the next printable character continues on the next row
  EXPECT_EQ(c.cursorRow(), 2);
  EXPECT_EQ(c.cursorColumn(), 1);
  EXPECT_EQ(mc.windowText(2), "c");
}

TEST(Screen, WideCharacterThatDoesNotFitMovesToTheNextRowWhole) {
  MemoryConsole mc;
  Console& c = mc.console();
  c.write(std::string(79, 'a'));
  c.write("ｘ");
  // The 79 letters fill columns 0 to 78, and the one cell left cannot hold two halves, so it stays
  // blank.
  EXPECT_EQ(c.windowRow(0).code(79), kBlank);
  EXPECT_EQ(mc.windowText(1), "ｘ");
  EXPECT_EQ(c.cursorColumn(), 2);
}

TEST(Screen, EndingTheBottomRowScrollsAndDropsTheTopRowToTheWriter) {
  MemoryConsole mc;
  Console& c = mc.console();
  for (int i = 0; i < 23; ++i) {
    c.write("row" + std::to_string(i));
    c.endLine();
  }
  // The window has rows 0 to 23; 23 ended lines reach the last one without scrolling.
  EXPECT_EQ(c.cursorRow(), 23);
  // A fraction-like drawing on the bottom row: scroll first, then use the rows around.
  c.write("x=");
  // This scrolls by one: row0 leaves the window, row22 moves up to 21 and "x=" to 22. The moves
  // below use these new positions.
  c.endLine();
  EXPECT_EQ(c.cursorRow(), 23);
  c.moveCursor(6, 21);
  c.write("5");
  c.moveCursor(6, 22);
  c.write("-");
  c.moveCursor(6, 23);
  c.write("3");
  EXPECT_EQ(mc.windowText(0), "row1");
  EXPECT_EQ(mc.windowText(21), "row22 5");
  EXPECT_EQ(mc.windowText(22), "x=    -");
  EXPECT_EQ(mc.windowText(23), "      3");
  // The writer receives a row only once it has left the window, so later drawing can still change
  // the rows that remain.
  ASSERT_EQ(mc.writer().rows.size(), 1u);
  EXPECT_EQ(mc.writer().rows[0].text(), "row0");
}

TEST(Screen, TabToMovesOrWritesOneBlank) {
  const struct {
    int start;
    int column;
    int row;
  } kCases[] = {{10, 30, 0}, {29, 30, 0}, {30, 31, 0}, {35, 36, 0}, {80, 1, 1}};
  for (const auto& c : kCases) {
    MemoryConsole mc;
    Console& con = mc.console();
    con.write(std::string(c.start, 'a'));
    con.tabTo(30);
    EXPECT_EQ(con.cursorColumn(), c.column) << c.start;
    EXPECT_EQ(con.cursorRow(), c.row) << c.start;
  }
}

TEST(Screen, ControlCharactersAreShownNeverSent) {
  const struct {
    const char* input;
    const char* shown;
  } kCases[] = {
      {"a\x1b[31mb", "a^[[31mb"},
      {"\t", "^I"},
      // What changes how a terminal draws what follows, or cannot be seen: its code point.
      {"\x7f", "<U+007F>"},
      {"\xc2\x9b", "<U+009B>"},  // C1 CSI
      {"a\u202Eb", "a<U+202E>b"},
      {"\u061C\u200B\u200F\u202A\u2060\u2064\u2066\u2069\uFEFF",
       "<U+061C><U+200B><U+200F><U+202A><U+2060><U+2064><U+2066><U+2069><U+FEFF>"},
      // Format characters (Cf), separators (Zl, Zp) and combining marks (Mn, Me).
      {"x\u2028\u2029\u00AD\u06DD\u180E\uFFF9",
       "x<U+2028><U+2029><U+00AD><U+06DD><U+180E><U+FFF9>"},
      {"e\u0301\u20DD\u3099\uFE0F", "e<U+0301><U+20DD><U+3099><U+FE0F>"},
      {"\U000E0001\U000E0100\U0001D173", "<U+E0001><U+E0100><U+1D173>"},
      {"\u200A\u2065\u2070\u0903", "\u200A\u2065\u2070\u0903"},  // just outside: as they are
      {"\xff", "\uFFFD"},
      {"\xe3\x81", "\uFFFD\uFFFD"},            // a cut sequence: each byte on its own
      {"\xc0\xaf", "\uFFFD\uFFFD"},            // overlong
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const auto& c : kCases) {
    MemoryConsole mc;
    mc.console().write(c.input);
    // Only row 0 is compared, so each expected text must fit in 80 columns; the longest is nine
    // marks of eight characters, 72.
    EXPECT_EQ(mc.windowText(0), c.shown) << c.input;
  }
}

TEST(Screen, ColoursAreKeptPerCell) {
  MemoryConsole mc;
  Console& c = mc.console();
  c.write("a");
  c.setColour(HIGHLIGHT_COLOUR);
  c.write(" = ");
  c.setColour(NORMAL_COLOUR);
  c.write("ｘ");
  // A colour applies to what is written after it is set, and a wide character carries it in both
  // cells, so six columns come from five characters.
  EXPECT_EQ(mc.windowColours(0), ".rrr..");
}

TEST(Screen, NumbersAreWrittenWithATrailingBlank) {
  MemoryConsole mc;
  mc.console().writeNumber(24);
  mc.console().writeNumber(-2);
  // A number that is not negative has a blank in the place of its sign: " 24 " followed by "-2 ".
  EXPECT_EQ(mc.windowText(0), " 24 -2 ");
}

TEST(Screen, ReadLineWritesPromptMarkerAndTypedText) {
  // The first line ends in CR LF, and neither is returned; the last has no line end and still
  // counts as a line. Only the third read finds the input exhausted, after its prompt is already
  // on the screen.
  MemoryConsole mc("2x=4\r\nlast");
  Console& c = mc.console();
  EXPECT_EQ(c.readLine("式"), "2x=4");
  EXPECT_EQ(c.readLine("式"), "last");
  EXPECT_EQ(c.readLine("式"), std::nullopt);
  c.endProgram();
  const std::vector<std::string> expected = {"式? 2x=4", "式? last", "式?"};
  EXPECT_EQ(mc.lines(), expected);
}

}  // namespace
}  // namespace screen
