// What every host does to a typed line before the parser: the byte-order mark at the start
// of the input, a line the reader marked as cut or that is longer than the limit, the
// folding of full-width ASCII and minus signs, and the spaces.
#include "tutor/typed_line.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/row_writer.h"

namespace tutor {
using screen::operator""_cells;

namespace {

// Hands over the lines it was given, marks and all, as a host's reader would.
class GivenLines : public screen::LineReader {
 public:
  explicit GivenLines(std::deque<screen::TypedLine> lines) : lines_(std::move(lines)) {}
  std::optional<screen::TypedLine> readLine(screen::RowWriter&, const screen::Row&) override {
    if (lines_.empty()) return std::nullopt;
    screen::TypedLine line = lines_.front();
    lines_.pop_front();
    return line;
  }

 private:
  std::deque<screen::TypedLine> lines_;
};

TEST(TypedLine, PlainAsciiEightBytesAtATimeAgreesWithOneAtATime) {
  // Every byte value at every position of lines of 0 to 24 bytes of printable ASCII, and
  // random lines of the bytes around the edges of the range.
  for (int length = 0; length <= 24; ++length) {
    const std::string plain = std::string("2(5x/3-6)=3-(5-4x)~!0123").substr(0, length);
    ASSERT_TRUE(isPlainAscii(plain)) << plain;
    for (int at = 0; at < length; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string line = plain;
        line[at] = static_cast<char>(byte);
        ASSERT_EQ(isPlainAscii(line), isPlainAsciiEach(line)) << length << " " << at << " " << byte;
      }
    }
  }
  const unsigned char kEdges[] = {0x00, 0x1F, 0x20, 0x21, 0x7E, 0x7F, 0x80, 0xA0, 0xA1, 0xFE, 0xFF};
  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    std::string line(random() % 40, ' ');
    for (char& ch : line) {
      ch = random() % 8 ? static_cast<char>(0x21 + random() % 0x5E)
                        : static_cast<char>(kEdges[random() % std::size(kEdges)]);
    }
    ASSERT_EQ(isPlainAscii(line), isPlainAsciiEach(line)) << line;
  }
}

TEST(TypedLine, MarkAndLengthAreDealtWithBeforeTheParser) {
  const std::string kMark = "\xEF\xBB\xBF";
  const std::string kLimit(screen::kMaxLineBytes, '1');
  const struct {
    const char* what;
    screen::TypedLine line;
    std::optional<std::string> returned;  // the next line is "2x=6"
    std::vector<std::string> rows;        // what the console shows for the first line
  } kCases[] = {
      {"a mark starting the input", {kMark + "2x=6", false, true}, "2x=6", {"p? 2x=6"}},
      {"a mark on a later line", {kMark + "2x=6", false, false}, kMark + "2x=6", {}},
      {"a line of nothing but the mark", {kMark, false, true}, "2x=6", {"p?", "p? 2x=6"}},
      {"a line the reader cut",
       {"1x=2", true, false},
       "2x=6",
       {"p? 1x=2", "error 式が長すぎます", "p? 2x=6"}},
      {"a line at the limit", {kLimit, false, false}, kLimit, {}},
      {"a line past the limit, not cut by its reader", {kLimit + "1", false, false}, "2x=6", {}},
  };
  for (const auto& c : kCases) {
    GivenLines reader({c.line, {"2x=6"}});
    screen::MemoryWriter writer;
    screen::Console console(writer, reader);
    EXPECT_EQ(readEquationLine(console, "p"_cells), c.returned) << c.what;
    if (c.rows.empty()) continue;
    std::vector<std::string> rows;
    for (const auto& row : writer.rows) rows.push_back(screen::plainText(row));
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(TypedLine, LinesOfSpacesArePassedOverAndOnlyAnEmptyLineIsReturnedEmpty) {
  const struct {
    const char* what;
    std::string typed;
    std::vector<std::string> rows;  // the first line's rows; the next line is "2x=6"
  } kCases[] = {
      {"blanks", "   ", {"p?", "p? 2x=6"}},
      {"tabs and U+00A0", "\t\u00A0", {"p? ^I\u00A0", "p? 2x=6"}},
      {"the ideographic space, folded", "\u3000", {"p?", "p? 2x=6"}},
  };
  for (const auto& c : kCases) {
    GivenLines reader({{c.typed}, {"2x=6"}});
    screen::MemoryWriter writer;
    screen::Console console(writer, reader);
    EXPECT_EQ(readEquationLine(console, "p"_cells), "2x=6") << c.what;
    std::vector<std::string> rows;
    for (const auto& row : writer.rows) rows.push_back(screen::plainText(row));
    EXPECT_EQ(rows, c.rows) << c.what;
  }
  GivenLines reader({{""}, {"2x=6"}});
  screen::MemoryWriter writer;
  screen::Console console(writer, reader);
  EXPECT_EQ(readEquationLine(console, "p"_cells), "");
}

TEST(TypedLine, ThePromptRowShowsTheFoldedLineAndTheParserGetsItWithoutSpaces) {
  const struct {
    std::string typed;
    std::string shown;     // after the prompt
    std::string returned;  // to the parser and the echo
  } kCases[] = {
      {"２ｘ　＋　１＝７", "2x + 1=7", "2x+1=7"},
      {"x\u2212\u30FC3 =\t1", "x--3 =^I1", "x--3=1"},
      {"x=1\u202E", "x=1<U+202E>", "x=1\u202E"},
      {"2×x = 6÷2", "2*x = 6/2", "2*x=6/2"},
      {"x=1\u2028\u2029\u00ADe\u0301", "x=1<U+2028><U+2029><U+00AD>e<U+0301>",
       "x=1\u2028\u2029\u00ADe\u0301"},
  };
  for (const auto& c : kCases) {
    GivenLines reader({{c.typed}});
    screen::MemoryWriter writer;
    screen::Console console(writer, reader);
    EXPECT_EQ(readEquationLine(console, "p"_cells), c.returned) << c.typed;
    ASSERT_EQ(writer.rows.size(), 1u) << c.typed;
    EXPECT_EQ(screen::plainText(writer.rows[0]), "p? " + c.shown) << c.typed;
  }
}

TEST(TypedLine, FullWidthAsciiAndMinusSignsAreFolded) {
  const struct {
    const char* typed;
    const char* folded;
  } kCases[] = {
      {"２ｘ＝４", "2x=4"},
      {"２（５ｘ／３－６）＝３－（５－４ｘ）", "2(5x/3-6)=3-(5-4x)"},
      {"Ｘ　＋　１．５＝ｘ＊２", "X + 1.5=x*2"},
      {"！～", "!~"},        // U+FF01 and U+FF5E, the ends of the range
      {"＠［｀｛", "@[`{"},  // either side of U+FF3F / U+FF40
      {"｟￠\uFF00", "｟￠\uFF00"},  // just outside the range: kept
      {"\u30FC\u2212\u2010\u2013", "----"},
      {"\u2011\u2014\u30FB", "\u2011\u2014\u30FB"},  // other dashes and dots: kept
      {"3×(x+1)÷2", "3*(x+1)/2"},
      {"\u00D6\u00D8\u00F6\u00F8", "\u00D6\u00D8\u00F6\u00F8"},  // beside × and ÷: kept
      {"一次方程式", "一次方程式"},
      {"\xEF\xBC", "\xEF\xBC"},  // a cut sequence: kept byte for byte
      {"\xFF\xEF\xBC\x92", "\xFF" "2"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    std::string line = c.typed;
    foldTypedLine(line);
    EXPECT_EQ(line, c.folded) << c.typed;
  }
}

TEST(TypedLine, SpacesAreDroppedButOneIsKeptInsideANumber) {
  const struct {
    const char* typed;
    const char* kept;
  } kCases[] = {
      {" 2x + 3\t=\u00A07 ", "2x+3=7"},
      {"2 3x=1", "2 3x=1"},
      {"1 \t 000=x", "1 000=x"},
      {"1. 5=x", "1. 5=x"},
      {"x=1 .5", "x=1 .5"},
      {"2 x=4", "2x=4"},
      {"x 2=4", "x2=4"},
      {"\u3000\u3000", ""},
      {"\xC2\xE3\x80", "\xC2\xE3\x80"},  // first bytes of spaces, not spaces
  };
  for (const auto& c : kCases) {
    std::string line = c.typed;
    dropSpaces(line);
    EXPECT_EQ(line, c.kept) << c.typed;
  }
}

TEST(TypedLine, EndOfInputEndsEvenAfterARefusedLine) {
  GivenLines reader({{"1x=2", true, false}});
  screen::MemoryWriter writer;
  screen::Console console(writer, reader);
  EXPECT_EQ(readEquationLine(console, "p"_cells), std::nullopt);
}

}  // namespace
}  // namespace tutor
