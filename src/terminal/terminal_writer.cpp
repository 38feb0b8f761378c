// The terminal's row writer.
#include "terminal/terminal_writer.h"

namespace terminal {

using screen::Row;

namespace {
// Erasing with ESC[2J leaves the cursor where it is, so ESC[H is what brings the next row to the
// top left.
constexpr const char* kClear = "\x1b[H\x1b[2J";
}  // namespace

using screen::appendColoured;
using screen::appendPlain;

void TerminalWriter::clearScreen() {
  if (escapes_) out_.write(kClear);
}

void TerminalWriter::writeRow(const Row& row) {
  line_.clear();
  if (colour_) {
    appendColoured(line_, row, row.visibleWidth(), 0, 0);
  } else {
    appendPlain(line_, row);
  }
  line_ += '\n';
  // Row and newline go to out_ in a single write.
  out_.write(line_);
}

std::string TerminalWriter::promptText(const Row& row, char invisibleStart, char invisibleEnd) {
  // Both markers go unused here, since without colour there is no SGR sequence to enclose.
  if (!colour_) return row.text();
  std::string out;
  appendColoured(out, row, row.extent(), invisibleStart, invisibleEnd);
  return out;
}

}  // namespace terminal
