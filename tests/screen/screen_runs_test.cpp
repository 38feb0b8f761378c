// The screen model's fast paths: runs of ASCII and wide characters written over other
// characters, the row text handed to a pipe, and the window scrolling many rows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "number/number_text.h"
#include "screen/composition.h"
#include "screen/output.h"
#include "screen/row_writer.h"
#include "screen/text.h"
#include "support/session.h"
#include "terminal/stream_reader.h"

namespace screen {

using number::decimalText;
using terminal::StreamReader;
namespace {

using testing_support::MemoryConsole;

// Moves the cursor to (column, row) when column >= 0, then writes text.
struct Op {
  int column;
  int row;
  std::string text;
};

struct RunCase {
  const char* label;
  std::vector<Op> ops;
  std::vector<std::string> rows;  // window rows 0.. as plain text
  int cursorColumn;
  int cursorRow;
};

TEST(ScreenRuns, WritesOverOtherCharactersAndAcrossRowEnds) {
  const std::string a78(78, 'a');
  const RunCase kCases[] = {
      {"ASCII over both halves of two wide characters",
       {{-1, 0, "ｘｘｘ"}, {1, 0, "ab"}},
       {" ab ｘ"},
       3,
       0},
      {"ASCII over the first half", {{-1, 0, "ｘｘ"}, {0, 0, "a"}}, {"a ｘ"}, 1, 0},
      {"ASCII run ending on a first half", {{-1, 0, "ｘｘ"}, {0, 0, "abc"}}, {"abc"}, 3, 0},
      {"wide over ASCII", {{-1, 0, "abcd"}, {1, 0, "ｘ"}}, {"aｘd"}, 3, 0},
      {"wide over the second half of a wide one", {{-1, 0, "aｘb"}, {2, 0, "ｘ"}}, {"a ｘ"}, 4, 0},
      {"wide over a wide one", {{-1, 0, "ｘｘ"}, {0, 0, "一"}}, {"一ｘ"}, 2, 0},
      {"ASCII run wraps at the row end",
       {{78, 0, "abcd"}},
       {std::string(78, ' ') + "ab", "cd"},
       2,
       1},
      {"wide run moves on whole",
       {{-1, 0, a78.substr(1)}, {77, 0, "ｘｘ"}},
       {a78.substr(1) + "ｘ", "ｘ"},
       2,
       1},
      {"ASCII after a combining mark, which shows its code point",
       {{-1, 0, "e\u0301f"}, {-1, 0, "gh"}},
       {"e<U+0301>fgh"},
       12,
       0},
      {"controls inside ASCII", {{-1, 0, "a\tb\x7f"}}, {"a^Ib<U+007F>"}, 12, 0},
      {"cut, overlong and surrogate sequences",
       {{-1, 0, "a\xE3\x81"}, {-1, 0, "\xE0\x80\x80"}, {-1, 0, "\xED\xA0\x80"}},
       {"a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
       9,
       0},
      {"three-byte characters outside the kana and ideographs",
       {{-1, 0, "\u3097\u303E\u302A|\u3000\uFF61"}},
       {"\u3097\u303E<U+302A>|\u3000\uFF61"},
       15,
       0},
  };
  for (const auto& c : kCases) {
    MemoryConsole mc;
    Console& con = mc.console();
    for (const Op& op : c.ops) {
      if (op.column >= 0) con.moveCursor(op.column, op.row);
      con.write(op.text);
    }
    std::vector<std::string> rows;
    for (size_t r = 0; r < c.rows.size(); ++r) {
      rows.push_back(plainText(con.windowRow(static_cast<int>(r))));
    }
    EXPECT_EQ(rows, c.rows) << c.label;
    EXPECT_EQ(con.cursorColumn(), c.cursorColumn) << c.label;
    EXPECT_EQ(con.cursorRow(), c.cursorRow) << c.label;
  }
}

// Everything about a row that the screen shows or a writer reads.
void expectSameRow(const Row& fast, const Row& each, const std::string& label) {
  for (int c = 0; c < kColumns; ++c) EXPECT_EQ(fast.cell(c), each.cell(c)) << label << c;
  EXPECT_EQ(fast.marks(), each.marks()) << label;
  EXPECT_EQ(fast.extent(), each.extent()) << label;
  EXPECT_EQ(fast.used(), each.used()) << label;
  EXPECT_EQ(fast.text(), each.text()) << label;
  EXPECT_EQ(plainText(fast), plainText(each)) << label;
}

// write() takes runs of ASCII into the cells at once, and constant texts as cells decoded
// in advance; written one character at a time,
// the same mixed texts over the same screen give the same cells, colours and cursor.
// The pieces take every length below sixteen, all printable or stopped early, at the end
// or in between.
TEST(ScreenRuns, TheAsciiRunGivesTheCellsOfTheGeneralPath) {
  const std::string kPieces[] = {"a",
                                 "+",
                                 " = ",
                                 "12345678",
                                 "abcdefghijklmnopq",
                                 "ab",
                                 "-12",
                                 "1234",
                                 "-0.25",
                                 "123456",
                                 "abcdefg",
                                 "abcdefghi",
                                 "123456789012345",
                                 "a\tb",
                                 "ab\x7f",
                                 "12\0014",
                                 "abcde\x1b",
                                 "1234567\x01",
                                 "12345678\1779",
                                 "abcdefghijklmn\x80",
                                 "ｘ",
                                 "分配法則で",
                                 "-2ｘ",
                                 "\t",
                                 "a\x7f",
                                 "\x1b[31m",
                                 "é",
                                 "e\u0301",
                                 "€",
                                 "😀",
                                 "\xE3\x81",
                                 "\xFF",
                                 "\u3000|",
                                 "   ",
                                 "12ｘ+3",
                                 std::string(40, '-'),
                                 std::string(79, '-')};
  // Constant texts, whose cells are decoded when the program is compiled.
  const CellRun kCellPieces[] = {"ｘ"_cells,
                                 " = "_cells,
                                 "? "_cells,
                                 "分配法則で"_cells,
                                 "　かっこをはずす"_cells,
                                 "a"_cells,
                                 "ｘ = "_cells,
                                 "両辺をｘの係数"_cells,
                                 "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+"_cells};
  using number::operator""_dec;
  const number::Decimal kNumbers[] = {0,
                                      7,
                                      -12,
                                      58,
                                      1604.5_dec,
                                      -0.25_dec,
                                      1234567,
                                      0.00000015_dec,
                                      -30000000000000000000_dec,
                                      -0.00012345678901_dec};
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    MemoryConsole fastConsole;
    MemoryConsole eachConsole;
    Console& fast = fastConsole.console();
    Console& each = eachConsole.console();
    std::string label = "round " + std::to_string(round) + ":";
    for (int op = 0; op < 40; ++op) {
      const std::string& piece = kPieces[random() % std::size(kPieces)];
      switch (random() % 10) {
        case 0: {
          const int column = static_cast<int>(random() % kColumns);
          const int row = static_cast<int>(random() % 4);
          fast.moveCursor(column, row);
          each.moveCursor(column, row);
          label += " move " + std::to_string(column) + "," + std::to_string(row);
          break;
        }
        case 1: {
          const int colour = random() % 2 ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;
          fast.setColour(colour);
          each.setColour(colour);
          break;
        }
        case 2: {
          const CellRun& cells = kCellPieces[random() % std::size(kCellPieces)];
          fast.write(cells);
          each.writeEach(cells.text);
          label += " cells[" + std::string(cells.text) + "]";
          break;
        }
        case 3: {
          // A strip of a few pieces, each in a colour of its own, against the pieces
          // written one character at a time in their colours; the colour stays as it was.
          // Composed on the row at the cursor where it takes them or in a space of its own,
          // and cut after one of its pieces, it is written as two strips.
          std::optional<Composition> composition;
          CellSpace space;
          CellStrip alone(space);
          CellSpace compositionSpace;
          if (random() % 2) composition.emplace(fast, compositionSpace);
          CellStrip& strip = composition ? composition->strip() : alone;
          const int colour = fast.colour();
          const int pieces = static_cast<int>(random() % 5);
          const int cutAfter = static_cast<int>(random() % 6);
          int cutAt = -1;
          label += " strip[";
          // A piece is at most kScratch columns: the strip stays within its capacity.
          for (int n = 0;
               n < pieces && strip.columns() + CellStrip::kScratch <= CellStrip::kCapacity; ++n) {
            if (n == cutAfter) {
              cutAt = strip.columns();
              label += "|";
            }
            const int pieceColour = random() % 2 ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;
            each.setColour(pieceColour);
            switch (random() % 4) {
              case 0: {
                const std::string text =
                    std::string("+-*/() = ").substr(random() % 9, 1 + random() % 3);
                strip.addAscii(text, pieceColour);
                each.writeEach(text);
                label += text;
                break;
              }
              case 1: {
                const number::Decimal value = kNumbers[random() % std::size(kNumbers)];
                strip.addNumber(value, pieceColour);
                std::string text = decimalText(value);
                if (text[0] == ' ') text.erase(0, 1);
                each.writeEach(text);
                label += text;
                break;
              }
              case 2: {
                const std::string bar(1 + random() % CellStrip::kScratch, '-');
                strip.addRepeated('-', static_cast<int>(bar.size()), pieceColour);
                each.writeEach(bar);
                label += bar;
                break;
              }
              default:
                strip.addCells("ｘ"_cells, pieceColour);
                each.writeEach("ｘ");
                label += "ｘ";
            }
          }
          if (cutAt >= 0) {
            CellStrip whole = composition ? composition->spill() : alone;
            CellSpace tailSpace;
            const CellStrip tail = whole.cut(cutAt, tailSpace);
            fast.write(whole);
            fast.write(tail);
          } else if (composition) {
            composition->commit();
          } else {
            fast.write(alone);
          }
          each.setColour(colour);
          label += "]";
          break;
        }
        case 4: {
          // A number's text on another row, where it ends on that row, and back.
          const number::Decimal value = kNumbers[random() % std::size(kNumbers)];
          std::string text = decimalText(value);
          if (text[0] == ' ') text.erase(0, 1);
          const int n = static_cast<int>(text.size());
          const int column = static_cast<int>(random() % (kColumns - n + 1));
          const int row = static_cast<int>(random() % 4);
          // A move cannot put the cursor back past the last column.
          if (fast.cursorColumn() == kColumns) break;
          char padded[kDecimalTextMax + Console::kAsidePadding] = {};
          std::memcpy(padded, text.data(), text.size());
          fast.writeAside(column, row, {padded, text.size()});
          const int backColumn = each.cursorColumn();
          const int backRow = each.cursorRow();
          each.moveCursor(column, row);
          each.writeEach(text);
          each.moveCursor(backColumn, backRow);
          label +=
              " aside " + std::to_string(column) + "," + std::to_string(row) + "[" + text + "]";
          break;
        }
        case 5: {
          const number::Decimal value = kNumbers[random() % std::size(kNumbers)];
          fast.writeNumber(value);
          each.writeEach(decimalText(value) + " ");
          label += " number[" + decimalText(value) + " ]";
          break;
        }
        default:
          fast.write(piece);
          each.writeEach(piece);
          label += " [" + piece + "]";
      }
    }
    EXPECT_EQ(fast.cursorColumn(), each.cursorColumn()) << label;
    EXPECT_EQ(fast.cursorRow(), each.cursorRow()) << label;
    for (int r = 0; r < kRows; ++r) expectSameRow(fast.windowRow(r), each.windowRow(r), label);
  }
}

// The wide run takes a character from its three bytes only when decoding them gives it and
// it is wide: over every three-byte sequence with continuation bytes, overlong and
// surrogate forms included.
TEST(ScreenRuns, TheWideRunTakesOnlyWhatDecodingCallsWide) {
  int taken = 0;
  for (int lead = 0xE0; lead <= 0xEF; ++lead) {
    for (int b1 = 0x80; b1 <= 0xBF; ++b1) {
      for (int b2 = 0x80; b2 <= 0xBF; ++b2) {
        const char bytes[] = {static_cast<char>(lead), static_cast<char>(b1),
                              static_cast<char>(b2)};
        const char32_t code = commonWideAt(bytes, bytes + 3);
        if (code == 0) continue;
        ++taken;
        const Decoded d = decodeAt({bytes, 3}, 0);
        ASSERT_EQ(d.code, code) << std::hex << lead << b1 << b2;
        ASSERT_EQ(d.length, 3u);
        ASSERT_EQ(charWidth(code), 2) << std::hex << static_cast<uint32_t>(code);
      }
    }
  }
  EXPECT_GT(taken, 20000);
  const char cut[] = "\xEF\xBD";
  EXPECT_EQ(commonWideAt(cut, cut + 2), 0u);
}

// The printable test of a word of bytes, which the ASCII run and the typed line's check
// share, against printableAsciiAt: every byte value at every place of a printable word,
// and next to a byte that carries.
TEST(ScreenRuns, TheWordTestFindsExactlyTheBytesThatAreNotPrintable) {
  for (int place = 0; place < 8; ++place) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
      for (const unsigned char fill : {'a', '\x7E', '\xFF'}) {
        char text[8];
        std::memset(text, fill, sizeof text);
        text[place] = static_cast<char>(byte);
        bool printable = true;
        bool printableNotBlank = true;
        for (const char ch : text) {
          printable = printable && printableAsciiAt(&ch) != 0;
          printableNotBlank = printableNotBlank && printableAsciiAt(&ch) != 0 && ch != ' ';
        }
        uint64_t word;
        std::memcpy(&word, text, sizeof word);
        uint32_t half;
        std::memcpy(&half, text + (place & 4), sizeof half);
        ASSERT_EQ(unprintableBytes(word) == 0, printable) << place << " " << byte;
        ASSERT_EQ(unprintableBytes<0x21>(word) == 0, printableNotBlank) << place << " " << byte;
        ASSERT_EQ(unprintableBytes(half) == 0, printable) << place << " " << byte;
      }
    }
  }
}

// The one decoder and its lead-byte table, which the line editor's keys use too, against
// the encoding of every code point: a lead and the byte after it start a character exactly
// when some code point's UTF-8 starts so, and the lead gives that code point's length.
TEST(ScreenRuns, DecodingTakesExactlyTheFormsOfTheCodePoints) {
  std::vector<bool> starts(0x10000);
  std::vector<int> lengths(0x100);
  for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    char bytes[4];
    const auto length = static_cast<size_t>(encodeUtf8(bytes, code) - bytes);
    const auto lead = static_cast<unsigned char>(bytes[0]);
    starts[lead << 8 | static_cast<unsigned char>(bytes[1])] = true;
    lengths[lead] = static_cast<int>(length);
    if (code % 97 == 0 || code < 0x1000) {
      const Decoded d = decodeAt({bytes, length}, 0);
      ASSERT_EQ(d.code, code);
      ASSERT_EQ(d.length, length);
    }
  }
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    ASSERT_EQ(kLeadLength[lead], lengths[lead]) << std::hex << lead;
    for (int b1 = 0; b1 <= 0xFF; ++b1) {
      const bool valid = starts[lead << 8 | b1];
      const char bytes[] = {static_cast<char>(lead), static_cast<char>(b1), '\x80', '\x80'};
      const Decoded d = decodeAt({bytes, 4}, 0);
      ASSERT_EQ(d.code != kInvalidByte, valid) << std::hex << lead << " " << b1;
      ASSERT_EQ(d.length, valid ? static_cast<size_t>(lengths[lead]) : 1u);
      if (lengths[lead] != 0) {
        const auto l = static_cast<unsigned char>(lead);
        ASSERT_EQ(continuesSequence(l, 1, static_cast<unsigned char>(b1)), valid);
      }
    }
  }
}

// The runs read nothing past the end of their text: a text that ends with a wide character,
// alone in a buffer of its own size (AddressSanitizer watches its end), and an empty text
// with the cursor past the last column.
TEST(ScreenRuns, RunsStopAtTheEndOfTheirText) {
  MemoryConsole mc;
  Console& c = mc.console();
  const std::string x = "ｘ";
  const auto exact = std::make_unique<char[]>(x.size());
  std::memcpy(exact.get(), x.data(), x.size());
  c.write({exact.get(), x.size()});
  c.write(std::string(78, 'a'));
  EXPECT_EQ(c.cursorColumn(), kColumns);
  c.write("");
  EXPECT_EQ(mc.windowText(0), "ｘ" + std::string(78, 'a'));
  EXPECT_EQ(c.cursorColumn(), kColumns);
}

TEST(ScreenRuns, PipeRowsKeepWideCharactersMarksAndInnerBlanks) {
  StringOutput out;
  PipeWriter writer(out);
  MemoryConsole mc;
  Console& c = mc.console();
  c.write("分配法則で");
  c.tabTo(30);
  c.write("2*ｘ+e");
  c.endLine();
  c.tabTo(32);
  c.write("5   ");
  c.endLine();
  Row marked = c.windowRow(0);
  marked.addMark(35, 0x301);
  writer.writeRow(marked);
  writer.writeRow(c.windowRow(1));
  writer.writeRow(c.windowRow(2));
  EXPECT_EQ(out.text, "分配法則で" + std::string(20, ' ') + "2*ｘ+e\u0301\n" +
                          std::string(32, ' ') + "5\n\n");
}

// A pipe row is encoded a run at a time from the cells' multi-byte marks; it must say
// exactly what the cells say, whatever was written over what.
TEST(ScreenRuns, PipeTextOfARowEqualsItsCells) {
  const std::string a80(80, 'a');
  std::string wide40;
  for (int i = 0; i < 40; ++i) wide40 += "ｘ";
  const RunCase kCases[] = {
      {"one, two, three and four bytes", {{-1, 0, "é€😀ｘa"}}, {"é€😀ｘa"}, 0, 0},
      {"a full row of ASCII", {{-1, 0, a80}}, {a80}, 0, 0},
      {"a full row of wide characters", {{-1, 0, wide40}}, {wide40}, 0, 0},
      {"ASCII over the middle of wide ones",
       {{-1, 0, "一二三四"}, {3, 0, "ab"}},
       {"一 ab 四"},
       0,
       0},
      {"wide over ASCII, past sixty-four columns",
       {{-1, 0, a80}, {63, 0, "ｘ"}, {70, 0, "一二"}},
       {std::string(63, 'a') + "ｘ" + std::string(5, 'a') + "一二" + std::string(6, 'a')},
       0,
       0},
      {"wide characters after blanks",
       {{40, 0, "ｘ"}, {76, 0, "一二"}},
       {std::string(40, ' ') + "ｘ" + std::string(34, ' ') + "一二"},
       0,
       0},
      {"three-byte characters of one column beside wide ones, up to the last column",
       {{-1, 0, "€一€€二"}, {79, 0, "€"}},
       {"€一€€二" + std::string(72, ' ') + "€"},
       0,
       0},
  };
  for (const auto& c : kCases) {
    MemoryConsole mc;
    Console& con = mc.console();
    for (const auto& op : c.ops) {
      if (op.column >= 0) con.moveCursor(op.column, op.row);
      con.write(op.text);
    }
    const Row& row = con.windowRow(0);
    std::string glyphs;
    for (int col = 0; col < row.visibleWidth(); ++col) row.appendGlyph(glyphs, col);
    EXPECT_EQ(plainText(row), c.rows[0]) << c.label;
    EXPECT_EQ(plainText(row), glyphs) << c.label;
  }
}

// A row with zero-width marks: the console shows every combining mark as its code point,
// and a row keeps marks only when they are added to it directly.
Row markedRow() {
  Row row;
  row.put(0, U'a', 1, NORMAL_COLOUR);
  row.addMark(0, 0x301);
  row.put(1, U' ', 1, NORMAL_COLOUR);
  row.put(2, U'ｘ', 2, NORMAL_COLOUR);
  row.addMark(2, 0x302);
  row.put(4, U' ', 1, NORMAL_COLOUR);
  return row;
}

// On a row with marks the fast paths step aside, and writing over a column drops its mark.
TEST(ScreenRuns, MarksStayWithTheirColumnUntilItIsWritten) {
  Row row = markedRow();
  EXPECT_EQ(row.text(), "a\u0301 ｘ\u0302 ");
  EXPECT_EQ(row.putAscii(5, "bc", 2, NORMAL_COLOUR), 0);
  row.put(0, U'x', 1, NORMAL_COLOUR);
  EXPECT_EQ(row.text(), "x ｘ\u0302 ");
  row.put(1, U'一', 2, NORMAL_COLOUR);  // over the first half of ｘ: its mark goes too
  EXPECT_EQ(row.text(), "x一  ");
  EXPECT_TRUE(row.marks().empty());
}

// Rows of random pieces (texts and constant cell texts) written over each other at random
// columns, column 0 among them: encode() at every width says what the glyphs of the columns say,
// visibleWidth() ends at the last non-blank, and a pipe handed all the rows at once, with rows that
// have zero-width marks among them, writes each row's glyphs up to its last non-blank.
TEST(ScreenRuns, EncodedTextOfRandomRowsEqualsTheirGlyphs) {
  const char* const kPieces[] = {"a",
                                 "  ",
                                 "ｘ",
                                 "両辺を",
                                 "€",
                                 "é",
                                 "😀",
                                 "-",
                                 "一 次 方",
                                 "12345678901234567",
                                 "35*ｘ = 35*20",
                                 "€一€"};
  // Constant texts, whose cells were decoded when the program was compiled.
  const CellRun kCellPieces[] = {"ｘ"_cells, " = "_cells, "両辺を"_cells, "分配法則で"_cells};
  std::mt19937 random(17);
  std::vector<Row> rows;
  std::string lines;
  for (int round = 0; round < 300; ++round) {
    if (round % 50 == 7) {
      rows.push_back(markedRow());
      lines += "a\u0301 ｘ\u0302\n";
    }
    MemoryConsole mc;
    Console& con = mc.console();
    for (int w = static_cast<int>(random() % 12); w > 0; --w) {
      // Column 0 often: a constant text there stands for the row's first cells until
      // something is written over them.
      const int column = random() % 4 == 0 ? 0 : static_cast<int>(random() % kColumns);
      con.moveCursor(column, 0);
      const size_t piece = random() % (std::size(kPieces) + std::size(kCellPieces));
      if (piece < std::size(kPieces)) {
        con.write(kPieces[piece]);
      } else {
        con.write(kCellPieces[piece - std::size(kPieces)]);
      }
    }
    const Row& row = con.windowRow(0);
    std::string glyphs;
    size_t visibleBytes = 0;
    int lastNonBlank = 0;
    for (int width = 0; width <= row.extent(); ++width) {
      char buffer[Row::kEncodeRoom];
      EXPECT_EQ(std::string(buffer, row.encode(buffer, width)), glyphs) << round << " " << width;
      if (width == row.extent()) break;
      row.appendGlyph(glyphs, width);
      if (row.code(width) != kBlank) {
        lastNonBlank = width + 1;
        visibleBytes = glyphs.size();
      }
    }
    EXPECT_EQ(row.text(), glyphs) << round;
    EXPECT_EQ(row.visibleWidth(), lastNonBlank) << round;
    rows.push_back(row);
    lines += glyphs.substr(0, visibleBytes) + "\n";
  }
  StringOutput out;
  PipeWriter pipe(out);
  pipe.writeRows(rows);
  EXPECT_EQ(out.text, lines);
}

// The rows a console finishes at once reach the writer together, in one or two stretches
// of its ring of window rows; a pipe must show them as it shows the rows one at a time.
TEST(ScreenRuns, RowsHandedOverTogetherReachThePipeAsOneAtATime) {
  const auto session = [](RowWriter& writer) {
    std::istringstream in("a\nb\nc\nd\n");
    StreamReader reader(in);
    Console c(writer, reader);
    // Stretches of different lengths, so that some handed over together wrap around the
    // ring's end; each has a row with a combining mark (shown as its code point) inside.
    for (const int lines : {17, 22, 9, 40}) {
      for (int i = 0; i < lines; ++i) {
        c.write(i == 5 ? "e\u0301" : "行" + std::to_string(lines) + "-" + std::to_string(i));
        c.endLine();
      }
      c.readLine("p");
    }
    c.write("end");
    c.endProgram();
  };
  StringOutput out;
  PipeWriter pipe(out);
  session(pipe);
  MemoryWriter memory;
  session(memory);
  std::string lines;
  for (const Row& row : memory.rows) lines += plainText(row) + "\n";
  EXPECT_EQ(out.text, lines);
  EXPECT_EQ(memory.rows.size(), 17u + 22 + 9 + 40 + 4 + 1);
}

TEST(ScreenRuns, ManyScrolledRowsReachTheWriterInOrderAndClearingStartsAfresh) {
  MemoryConsole mc;
  Console& c = mc.console();
  for (int i = 0; i < 60; ++i) {
    c.write("ｘ" + std::to_string(i));
    c.endLine();
  }
  const auto& written = mc.writer().rows;
  ASSERT_EQ(written.size(), 37u);
  for (int i = 0; i < 37; ++i) EXPECT_EQ(plainText(written[i]), "ｘ" + std::to_string(i));
  EXPECT_EQ(plainText(c.windowRow(0)), "ｘ37");
  EXPECT_EQ(plainText(c.windowRow(22)), "ｘ59");
  EXPECT_FALSE(c.windowRow(23).used());

  c.clearScreen();
  EXPECT_EQ(written.size(), 60u);
  EXPECT_EQ(plainText(written.back()), "ｘ59");
  for (int r = 0; r < kRows; ++r) {
    EXPECT_FALSE(c.windowRow(r).used()) << r;
    EXPECT_EQ(c.windowRow(r).extent(), 0) << r;
    EXPECT_EQ(plainText(c.windowRow(r)), "") << r;
  }
  c.write("abc");
  EXPECT_EQ(mc.windowText(0), "abc");
  EXPECT_EQ(c.windowRow(0).cell(3), Cell{});
}

}  // namespace
}  // namespace screen
