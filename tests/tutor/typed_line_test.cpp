// The checks before the parser, as every host gets them: the byte-order mark at the start
// of the input, and a line the reader marked as cut or that is longer than the limit.
#include "tutor/typed_line.h"

#include <gtest/gtest.h>

#include <deque>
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

TEST(TypedLine, EndOfInputEndsEvenAfterARefusedLine) {
  GivenLines reader({{"1x=2", true, false}});
  screen::MemoryWriter writer;
  screen::Console console(writer, reader);
  EXPECT_EQ(readEquationLine(console, "p"_cells), std::nullopt);
}

}  // namespace
}  // namespace tutor
