// Row writers for a terminal, a pipe and tests.
#include "console/row_writer.h"

namespace console {

namespace {

// Turns rows into coloured text, plain text or tagged cells. The terminal and cell writers build
// each row in a reused string before handing it on; the pipe writer encodes a batch directly into
// the output's buffer, leaving that path only for rows with marks. Prompt text is returned to the
// caller, not written.
constexpr const char* kClear = "\x1b[H\x1b[2J";
constexpr const char* kReset = "\x1b[0m";

const char* sgr(int colour) { return colour == HIGHLIGHT_COLOUR ? "\x1b[31m" : "\x1b[39m"; }

// Appends the cells 0..width-1 with an SGR sequence wherever the colour changes.
void appendColoured(std::string& out, const Row& row, int width, char start, char end) {
  // A row that starts in the normal colour gets no sequence until its colour changes.
  int current = NORMAL_COLOUR;
  for (int c = 0; c < width; ++c) {
    if (row.code(c) == kContinuation) continue;
    if (row.colour(c) != current) {
      current = row.colour(c);
      // A zero marker is left out, so finished rows carry bare sequences and only prompts get
      // wrapped ones.
      if (start) out += start;
      out += sgr(current);
      if (end) out += end;
    }
    row.appendGlyph(out, c);
  }
  if (start) out += start;
  out += kReset;
  if (end) out += end;
}

// Appends the row's text with trailing blanks removed.
void appendPlain(std::string& out, const Row& row) { row.appendText(out, row.visibleWidth()); }

}  // namespace

void RowWriter::writeRows(std::span<const Row> rows) {
  for (const Row& row : rows) writeRow(row);
}

std::string RowWriter::promptText(const Row& row, char, char) { return row.text(); }

std::string plainText(const Row& row) {
  std::string out;
  appendPlain(out, row);
  return out;
}

void appendCells(std::string& out, const Row& row, int width) {
  for (int c = 0; c < width; ++c) {
    if (row.code(c) == kContinuation) continue;
    char tag = kCellTag;
    // The bound keeps the look-ahead inside the row at its last column. A wide highlighted
    // character gets 1 + 2 + 1 = 4.
    if (c + 1 < kColumns && row.code(c + 1) == kContinuation) tag += kCellWide;
    if (row.colour(c) == HIGHLIGHT_COLOUR) tag += kCellHighlight;
    out += tag;
    row.appendGlyph(out, c);
  }
}

void CellWriter::writeRow(const Row& row) {
  cells_.clear();
  appendCells(cells_, row, row.visibleWidth());
  drawRow(cells_);
}

std::string CellWriter::promptText(const Row& row, char, char) {
  std::string out;
  appendCells(out, row, row.extent());
  return out;
}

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
  out_.write(line_);
}

std::string TerminalWriter::promptText(const Row& row, char invisibleStart, char invisibleEnd) {
  if (!colour_) return row.text();
  std::string out;
  // Uses extent(), not visibleWidth(), so that blanks after the prompt's text stay.
  appendColoured(out, row, row.extent(), invisibleStart, invisibleEnd);
  return out;
}

void PipeWriter::writeRows(std::span<const Row> rows) {
  // Encoded straight into the output's buffer, with room asked for all of them at once.
  char* out = out_.reserve(rows.size() * kRowRoom);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (!row.marks().empty()) {
      // Commits the rows encoded so far, because writeMarkedRow() writes to the same output and
      // must come after them.
      out_.commit(out);
      writeMarkedRow(row);
      // Asks anew for the rows still to come: with 5 rows and a marked one at i = 1, room for 3.
      out = out_.reserve((rows.size() - i - 1) * kRowRoom);
      continue;
    }
    out = row.encode(out, row.visibleWidth());
    *out++ = '\n';
  }
  out_.commit(out);
}

void PipeWriter::writeMarkedRow(const Row& row) {
  line_.clear();
  appendPlain(line_, row);
  line_ += '\n';
  out_.write(line_);
}

}  // namespace console
