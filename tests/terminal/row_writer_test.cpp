// The terminal and pipe writers on the same little session.
#include "screen/row_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/console.h"
#include "terminal/stream_reader.h"
#include "terminal/terminal_writer.h"

namespace terminal {
using namespace screen;
namespace {

// Sends one short session to a terminal writer, a pipe writer and a cell writer, and compares what
// each makes of the same rows. littleSession runs a console on the writer it is given: a row with
// a red middle and trailing blanks, a prompt with its typed line, and a red row left open for
// endProgram to finish. Changing that session changes the expected output of three tests.
void littleSession(RowWriter& writer) {
  std::istringstream in("x=1\n");
  StreamReader reader(in);
  Console c(writer, reader);
  c.clearScreen();
  c.write("ab");
  c.setColour(HIGHLIGHT_COLOUR);
  c.write("cd");
  c.setColour(NORMAL_COLOUR);
  c.write("e  ");
  c.endLine();
  c.readLine("p");
  c.setColour(HIGHLIGHT_COLOUR);
  c.write("red");
  c.endProgram();
}

TEST(RowWriter, TerminalGetsClearSgrAroundRedCellsAndResetAtEveryRowEnd) {
  StringOutput out;
  TerminalWriter writer(out);
  littleSession(writer);
  // A colour code appears only where the colour changes: red starts before c and ends before e,
  // and the prompt row has just the closing reset. The two blanks written after e are gone.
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
  // Both colour changes and the final reset are enclosed in the two given bytes. The blank
  // survives here, though a finished row would lose it.
  EXPECT_EQ(writer.promptText(row, '\1', '\2'), "\1\x1b[31m\2a\1\x1b[39m\2 \1\x1b[0m\2");
}

// Cells as the web page gets them, with the tags shown as letters: n narrow, N narrow red,
// w wide, W wide red.
class CellsForTest : public CellWriter {
 public:
  std::vector<std::string> rows;

 protected:
  void drawRow(std::string_view cells) override { rows.push_back(shown(cells)); }

 public:
  static std::string shown(std::string_view cells) {
    std::string out;
    // Tags are the bytes 1 to 4, so c - 1 picks the letter. UTF-8 bytes of wide characters fall
    // outside that range, whether char is signed or not, and pass through unchanged.
    for (const char c : cells) out += c >= 1 && c <= 4 ? "nNwW"[c - 1] : c;
    return out;
  }
};

TEST(RowWriter, CellWriterHandsEachCharacterWithItsWidthAndColour) {
  CellsForTest writer;
  littleSession(writer);
  EXPECT_EQ(writer.rows, (std::vector<std::string>{"nanbNcNdne", "npn?n nxn=n1", "NrNeNd"}));

  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> writes;  // text, colour
    const char* cells;
  };
  // Colour 2 gives the upper-case tags and 7 the lower-case ones. A combining mark written through
  // the console becomes eight narrow cells, one for each character of <U+0301>.
  const Case kCases[] = {
      {"wide characters, red and not", {{"ｘ", 7}, {"両", 2}, {"1", 7}}, "wｘW両n1"},
      {"blanks inside stay, trailing ones go", {{"a  b   ", 7}}, "nan n nb"},
      {"a combining mark shows its code point", {{"e\u0301x", 7}}, "nen<nUn+n0n3n0n1n>nx"},
      {"an empty row has no cell", {}, ""},
  };
  for (const Case& c : kCases) {
    std::istringstream in;
    StreamReader reader(in);
    CellsForTest cells;
    Console console(cells, reader);
    for (const auto& [text, colour] : c.writes) {
      console.setColour(colour);
      console.write(text);
    }
    console.endLine();
    console.endProgram();
    // The single row comes from endLine, even when nothing was written; endProgram must not add
    // another after it.
    ASSERT_EQ(cells.rows.size(), 1u) << c.what;
    EXPECT_EQ(cells.rows[0], c.cells) << c.what;
  }
  // A row given a mark directly: the mark stays with its character.
  Row marked;
  marked.put(0, U'e', 1, NORMAL_COLOUR);
  marked.addMark(0, 0x301);
  marked.put(1, U'x', 1, NORMAL_COLOUR);
  CellsForTest cells;
  cells.writeRow(marked);
  cells.flush();
  EXPECT_EQ(cells.rows, std::vector<std::string>{"ne\u0301nx"});
}

TEST(RowWriter, CellWriterPromptKeepsTheBlankAfterTheMark) {
  CellsForTest writer;
  Row row;
  row.put(0, U'?', 1, NORMAL_COLOUR);
  row.put(1, U' ', 1, NORMAL_COLOUR);
  // The marker bytes are 0 here and would show up in the string if they were used; colour travels
  // in the tags, so there is no escape to enclose.
  EXPECT_EQ(CellsForTest::shown(writer.promptText(row, 0, 0)), "n?n ");
}

}  // namespace
}  // namespace terminal
