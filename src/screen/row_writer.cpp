// Row writers for a pipe, a host with its own grid, and tests.
#include "screen/row_writer.h"

namespace screen {

namespace {

// Turns a Row into bytes in three forms: plain text, text with SGR colour sequences, and tagged
// cells. The coloured and cell forms walk the columns and skip kContinuation, so a wide character
// goes out once. PipeWriter encodes into room reserved from its Output, while CellWriter fills
// cells_ and hands it to drawRow().
constexpr const char* kReset = "\x1b[0m";

const char* sgr(int colour) { return colour == HIGHLIGHT_COLOUR ? "\x1b[31m" : "\x1b[39m"; }

}  // namespace

void appendColoured(std::string& out, const Row& row, int width, char start, char end) {
  int current = NORMAL_COLOUR;
  for (int c = 0; c < width; ++c) {
    if (row.code(c) == kContinuation) continue;
    // Starting from NORMAL_COLOUR, a row without highlights gets no sequence but the final reset.
    // Colours normal, highlight, highlight give one sequence, before column 1.
    if (row.colour(c) != current) {
      current = row.colour(c);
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

void appendPlain(std::string& out, const Row& row) { row.appendText(out, row.visibleWidth()); }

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
    // The bound is kColumns, so the last column never looks past the row. A wide highlighted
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

void PipeWriter::writeRows(std::span<const Row> rows) {
  // Encoded straight into the output's buffer, with room asked for all of them at once.
  char* out = out_.reserve(rows.size() * kRowRoom);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (!row.marks().empty()) {
      // Commit first, so the rows already encoded precede the marked one. Writing that one goes
      // through out_ itself, so room is reserved anew for the rows left: with 5 rows and i = 1,
      // for 3.
      out_.commit(out);
      writeMarkedRow(row);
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

}  // namespace screen
