// Runs the tutor in-process on an in-memory console, and renders rows for comparison.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/row_writer.h"
#include "terminal/stream_reader.h"

namespace testing_support {

// A console whose finished rows are kept in memory and whose input is a string.
class MemoryConsole {
 public:
  explicit MemoryConsole(const std::string& input = "")
      : in_(input), reader_(in_), console_(writer_, reader_) {}

  screen::Console& console() { return console_; }
  const screen::Console& console() const { return console_; }
  // Every row written out so far, then the window rows not yet written out that
  // have been used.
  std::vector<screen::Row> allRows() const;
  // The rows of allRows() as plain text (trailing blanks removed).
  std::vector<std::string> lines() const;
  // The window row as text up to its extent (trailing blanks kept).
  std::string windowText(int row) const { return console_.windowRow(row).text(); }
  // A line under the window row's text: "r" under every red column, "." elsewhere.
  std::string windowColours(int row) const;

  screen::MemoryWriter& writer() { return writer_; }

 private:
  std::istringstream in_;
  terminal::StreamReader reader_;
  screen::MemoryWriter writer_;
  screen::Console console_;
};

// Runs the whole tutor with `input` as the typed lines; returns the plain text of
// every row, as a pipe would show it.
std::vector<std::string> runSession(const std::string& input);

// Marks the red columns of a row: "r" for red, "." for normal, up to its width.
std::string colourLine(const screen::Row& row, int width);

}  // namespace testing_support
