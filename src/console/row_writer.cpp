// Row writers for a terminal, a pipe and tests.
#include "console/row_writer.h"

namespace console {

namespace {

constexpr const char* kClear = "\x1b[H\x1b[2J";
constexpr const char* kReset = "\x1b[0m";

const char* sgr(int colour) { return colour == HIGHLIGHT_COLOUR ? "\x1b[31m" : "\x1b[39m"; }

// Appends the cells 0..width-1 with an SGR sequence wherever the colour changes.
void appendColoured(std::string& out, const Row& row, int width, char start, char end) {
  int current = NORMAL_COLOUR;
  for (int c = 0; c < width; ++c) {
    const Cell& cell = row.cells[c];
    if (cell.code == kContinuation) continue;
    if (cell.colour != current) {
      current = cell.colour;
      if (start) out += start;
      out += sgr(current);
      if (end) out += end;
    }
    out += row.glyph(c);
  }
  if (start) out += start;
  out += kReset;
  if (end) out += end;
}

}  // namespace

std::string RowWriter::promptText(const Row& row, char, char) {
  std::string out;
  for (int c = 0; c < row.extent; ++c) out += row.glyph(c);
  return out;
}

std::string plainText(const Row& row) {
  std::string out;
  const int width = row.visibleWidth();
  for (int c = 0; c < width; ++c) out += row.glyph(c);
  return out;
}

void TerminalWriter::clearScreen() { out_.write(kClear); }

void TerminalWriter::writeRow(const Row& row) {
  std::string line;
  appendColoured(line, row, row.visibleWidth(), 0, 0);
  line += '\n';
  out_.write(line);
}

std::string TerminalWriter::promptText(const Row& row, char invisibleStart,
                                       char invisibleEnd) {
  std::string out;
  appendColoured(out, row, row.extent, invisibleStart, invisibleEnd);
  return out;
}

void PipeWriter::writeRow(const Row& row) {
  std::string line = plainText(row);
  line += '\n';
  out_.write(line);
}

}  // namespace console
