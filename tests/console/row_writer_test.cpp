// The terminal and pipe writers on the same little session.
#include "console/row_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "console/console.h"
#include "console/stream_reader.h"

namespace console {
namespace {

// Each step leaves a mark in the expected texts: a colour change within a row, blanks at a row's
// end, a line read, and a last row still open and red at the end.
void littleSession(RowWriter& writer) {
  std::istringstream in("x=1\n");
  StreamReader reader(in);
  Console c(writer, reader);
  c.clearScreen();
  c.write("ab");
  c.setColour(HIGHLIGHT_COLOUR);
  c.write("cd");
  c.setColour(NORMAL_COLOUR);
  // The two blanks after "e" appear in neither writer's output.
  c.write("e  ");
  c.endLine();
  c.readLine("p");
  c.setColour(HIGHLIGHT_COLOUR);
  c.write("red");
  // Ends the open row too: "red" gets its newline here.
  c.endProgram();
}

TEST(RowWriter, TerminalGetsClearSgrAroundRedCellsAndResetAtEveryRowEnd) {
  StringOutput out;
  TerminalWriter writer(out);
  littleSession(writer);
  // An escape is written only where the colour changes, but the reset ends every row, even the
  // prompt's, which has no red.
  EXPECT_EQ(out.text,
            "\x1b[H\x1b[2J"
            "ab\x1b[31mcd\x1b[39me\x1b[0m\n"
            "p? x=1\x1b[0m\n"
            "\x1b[31mred\x1b[0m\n");
}

TEST(RowWriter, PipeGetsPlainTextWithoutAnyEscape) {
  StringOutput out;
  PipeWriter writer(out);
  littleSession(writer);
  EXPECT_EQ(out.text, "abcde\np? x=1\nred\n");
  EXPECT_EQ(out.text.find('\x1b'), std::string::npos);
}

TEST(RowWriter, TerminalPromptKeepsTrailingBlankAndMarksEscapesInvisible) {
  StringOutput out;
  TerminalWriter writer(out);
  Row row;
  row.put(0, U'a', 1, HIGHLIGHT_COLOUR);
  row.put(1, U' ', 1, NORMAL_COLOUR);
  // The two marks enclose each escape, as readline needs to leave it out of the prompt's width.
  EXPECT_EQ(writer.promptText(row, '\1', '\2'), "\1\x1b[31m\2a\1\x1b[39m\2 \1\x1b[0m\2");
}

}  // namespace
}  // namespace console
