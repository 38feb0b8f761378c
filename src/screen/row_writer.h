// Row writers: how finished rows reach the process's output. Decided once, when the
// console is set up: a terminal gets ANSI colours, a pipe or file plain text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/output.h"
#include "screen/row.h"

namespace screen {

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // The screen was cleared.
  virtual void clearScreen() = 0;
  // One finished row, followed by its line end.
  virtual void writeRow(const Row& row) = 0;
  // Finished rows in order, as writeRow() of each.
  virtual void writeRows(std::span<const Row> rows);
  // The row in this writer's own form without a line end, for a line editor to show
  // as its prompt; escape sequences are wrapped in `invisibleStart`/`invisibleEnd`.
  virtual std::string promptText(const Row& row, char invisibleStart, char invisibleEnd);
  virtual void flush() = 0;
  // True when nobody reads the output any more.
  virtual bool closed() const { return false; }
};

// A pipe or file: plain UTF-8, one line per row, trailing blanks removed.
class PipeWriter : public RowWriter {
 public:
  explicit PipeWriter(Output& out) : out_(out) {}
  void clearScreen() override {}
  void writeRow(const Row& row) override { writeRows({&row, 1}); }
  void writeRows(std::span<const Row> rows) override;
  void flush() override { out_.flush(); }
  bool closed() const override { return out_.closed(); }

 private:
  // Output room for one row and its line end.
  static constexpr size_t kRowRoom = Row::kEncodeRoom + 1;

  // writeRow() of a row with zero-width characters, which encode() does not take.
  void writeMarkedRow(const Row& row);

  Output& out_;
  std::string line_;  // reused for every row, so writing a row allocates nothing
};

// A host that lays out its own grid of cells (the web page): every finished row, and the
// prompt row while a line is typed, goes out as its cells in the form appendCells() gives.
class CellWriter : public RowWriter {
 public:
  void clearScreen() override {}
  void writeRow(const Row& row) override;
  // The cells of columns 0..extent()-1, the blanks after the prompt's "?" included.
  std::string promptText(const Row& row, char invisibleStart, char invisibleEnd) override;
  void flush() override {}

 protected:
  // One finished row, as appendCells() gives it.
  virtual void drawRow(std::string_view cells) = 0;

 private:
  std::string cells_;  // reused for every row
};

// Keeps every finished row with its colours, for tests.
class MemoryWriter : public RowWriter {
 public:
  void clearScreen() override { ++clears; }
  void writeRow(const Row& row) override { rows.push_back(row); }
  void flush() override {}
  std::vector<Row> rows;
  int clears = 0;
};

// The row's text with trailing blanks removed.
std::string plainText(const Row& row);
// Appends the row's text with trailing blanks removed.
void appendPlain(std::string& out, const Row& row);
// Appends the cells 0..width-1 with an SGR sequence wherever the colour changes, each
// sequence wrapped in `start` and `end` where they are not 0, and the colour reset at the end.
void appendColoured(std::string& out, const Row& row, int width, char start, char end);

// Cells for a host that draws each character in a box of its own: for each character of
// columns 0..width-1, one tag byte, kCellTag plus kCellWide for a character of two
// columns plus kCellHighlight for HIGHLIGHT_COLOUR, then the character's glyph (UTF-8,
// with the zero-width characters that follow it). Tags are the bytes 1..4, which no glyph
// holds.
constexpr char kCellTag = 1;
constexpr char kCellHighlight = 1;
constexpr char kCellWide = 2;
void appendCells(std::string& out, const Row& row, int width);

}  // namespace screen
