// The stream reader: line ends, blank lines, lines beyond the limit, and the end of input.
#include "terminal/stream_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "screen/row.h"
#include "screen/row_writer.h"

namespace terminal {
using namespace screen;
namespace {

using namespace std::string_literals;

// A line's text, a long one by its first bytes and its length.
std::string shown(const std::string& text) {
  return text.size() <= 20 ? text : text.substr(0, 4) + "... (" + std::to_string(text.size()) + ")";
}

// Every line the reader gives for `input`, shown, with "<cut>" after a cut one.
std::vector<std::string> linesOf(const std::string& input, bool skipBlankLines = false) {
  std::istringstream in(input);
  StreamReader reader(in, skipBlankLines);
  MemoryWriter writer;
  const Row row;
  std::vector<std::string> lines;
  bool first = true;
  while (const std::optional<TypedLine> line = reader.readLine(writer, row)) {
    // (A blank line passed over is the one that started the input.)
    if (!skipBlankLines) {
      EXPECT_EQ(line->startsInput, first) << input.substr(0, 40);
    }
    first = false;
    lines.push_back(shown(line->text) + (line->cut ? "<cut>" : ""));
  }
  return lines;
}

TEST(StreamReader, LinesAsTyped) {
  const std::string kLimit(kMaxLineBytes, '1');
  const std::string kShownLimit = shown(kLimit);
  const struct {
    std::string input;
    std::vector<std::string> lines;
  } kCases[] = {
      {"", {}},
      {"2x=6\n3x=1\n", {"2x=6", "3x=1"}},
      {"2x=6\r\n\r\nlast", {"2x=6", "", "last"}},
      {"\n\n", {"", ""}},
      {"a\r\r\n\r", {"a\r", ""}},
      {"x\0y\n"s, {"x\0y"s}},
      // Up to the limit a line is whole, a "\r" before its "\n" not counted.
      {kLimit + "\r\n" + "2x=6", {kShownLimit, "2x=6"}},
      {kLimit + "\n", {kShownLimit}},
      // Beyond it the line is cut and the rest of it dropped.
      {kLimit + "1\n2x=6\n", {kShownLimit + "<cut>", "2x=6"}},
      {kLimit + "1\r\n2x=6\n", {kShownLimit + "<cut>", "2x=6"}},
      {kLimit + "12\n2x=6\n", {kShownLimit + "<cut>", "2x=6"}},
      {std::string(100000, '1') + "\n2x=6", {kShownLimit + "<cut>", "2x=6"}},
      {std::string(100000, '1'), {kShownLimit + "<cut>"}},
      {kLimit + "1", {kShownLimit + "<cut>"}},
      // Never inside a character.
      {std::string(kMaxLineBytes - 1, '1') + "\xE3\x81\x82\n",
       {shown(std::string(kMaxLineBytes - 1, '1')) + "<cut>"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(linesOf(c.input), c.lines) << c.input.substr(0, 40);
}

TEST(StreamReader, BlankLinesPassedOverWhenAsked) {
  EXPECT_EQ(linesOf("\n\r\n2x=6\n\n3x=1\n\n", true), (std::vector<std::string>{"2x=6", "3x=1"}));
}

TEST(StreamReader, InputThatComesAfterTheEndIsRead) {
  std::stringstream in;
  StreamReader reader(in);
  MemoryWriter writer;
  const Row row;
  in.rdbuf()->sputn("2x=6", 4);
  EXPECT_EQ(reader.readLine(writer, row)->text, "2x=6");
  EXPECT_EQ(reader.readLine(writer, row), std::nullopt);
  // As a terminal may still have more: the stream's state says it has ended.
  in.rdbuf()->sputn("\n3x=1\n", 6);
  EXPECT_EQ(reader.readLine(writer, row)->text, "");
  EXPECT_EQ(reader.readLine(writer, row)->text, "3x=1");
}

}  // namespace
}  // namespace terminal
