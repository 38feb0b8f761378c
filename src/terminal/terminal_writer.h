// The terminal's row writer: rows with ANSI colours, and the screen cleared by escapes.
#pragma once

#include <string>

#include "screen/output.h"
#include "screen/row.h"
#include "screen/row_writer.h"

namespace terminal {

// A terminal: clear-and-home, SGR colours, every row ending with the colour reset.
// Without `colour` the text is the same with no SGR sequence; without `escapes` (a
// terminal that understands none) there is no colour and no clearing either.
class TerminalWriter : public screen::RowWriter {
 public:
  explicit TerminalWriter(screen::Output& out, bool colour = true, bool escapes = true)
      : out_(out), colour_(colour && escapes), escapes_(escapes) {}
  void clearScreen() override;
  void writeRow(const screen::Row& row) override;
  std::string promptText(const screen::Row& row, char invisibleStart, char invisibleEnd) override;
  void flush() override { out_.flush(); }
  bool closed() const override { return out_.closed(); }

 private:
  screen::Output& out_;
  bool colour_;
  bool escapes_;
  std::string line_;  // reused for every row, so writing a row allocates nothing
};

}  // namespace terminal
