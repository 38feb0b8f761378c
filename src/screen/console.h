// The text console: an 80-column screen model with a 24-row window, a cursor and a
// colour, line input, and the hand-over of finished rows to a row writer.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/check.h"
#include "screen/cell_strip.h"
#include "screen/cell_text.h"
#include "screen/line_reader.h"
#include "screen/row.h"

namespace screen {

using number::kDecimalTextMax;
using number::writeDecimalText;

class RowWriter;

class Console {
 public:
  // Finished rows go to `writer`; typed lines come from `reader`.
  Console(RowWriter& writer, LineReader& reader);
  // The window ring's table points into the console itself.
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Blanks the window and homes the cursor (rows not yet written out are written first).
  void clearScreen();
  // Colour for the text written from now on.
  void setColour(int index) { colour_ = index; }
  int colour() const { return colour_; }
  // Writes UTF-8 text at the cursor; control characters, hidden characters and invalid
  // bytes are shown as visibleText() gives them.
  inline void write(std::string_view text);
  // write(run.text), with the cells decoded when the program was compiled ("..."_cells).
  inline void write(const CellRun& run);
  // Writes the strip's cells at the cursor, each in its colour, as write() of each of
  // their characters in that colour would; the colour stays as it was. Not for a strip
  // that a Composition holds on a row: that one ends by Composition::commit().
  inline void write(const CellStrip& strip);
  // write() one character at a time, without its fast paths for runs of ASCII and wide
  // characters; gives the same cells.
  void writeEach(std::string_view text);
  // decimalText(value) followed by one blank.
  void writeNumber(number::Decimal value);
  // Moves right to `column` (0..80) on this row; at it or past it, writes one blank.
  void tabTo(int column);
  // To column 0 of the next row; on the bottom row the window scrolls up one row.
  void endLine() { nextRow(); }
  int cursorRow() const { return row_; }
  // 0..80; 80 means the last column was written and the row end is pending.
  int cursorColumn() const { return column_; }
  // Moves the cursor, clamped to the window.
  void moveCursor(int column, int row) {
    column_ = std::clamp(column, 0, kColumns - 1);
    row_ = std::clamp(row, 0, kRows - 1);
  }
  // The most bytes writeAside() takes, and how far past them it may read.
  static constexpr int kAsideMax = 24;
  static constexpr int kAsidePadding = 8;
  // moveCursor(column, row) and write(text), with the cursor put back where it was, for
  // printable ASCII `text` (at most kAsideMax bytes, followed by kAsidePadding bytes that
  // may be read) that ends on that row from `column` (0..79).
  inline void writeAside(int column, int row, std::string_view text);
  // Writes the prompt and "? ", reads one line, writes it as typed and ends the line.
  // Returns nothing at end of input.
  std::optional<std::string> readLine(std::string_view prompt);
  // readLine() in two halves, for a caller that looks at the line before it is shown:
  // writes the prompt and "? " and reads one line with the reader's marks. At end of
  // input the prompt row is ended here and nothing is returned; otherwise the caller
  // finishes the row with echoLine().
  std::optional<TypedLine> promptLine(std::string_view prompt) {
    write(prompt);
    return readAfterPrompt();
  }
  std::optional<TypedLine> promptLine(const CellRun& prompt) {
    write(prompt);
    return readAfterPrompt();
  }
  // Writes `text` as typed after the prompt and ends the line.
  void echoLine(std::string_view text);
  // Writes out every row still pending; the console is not used after this.
  void endProgram();

  // The window row `row` (0..23) as the screen shows it.
  const Row& windowRow(int row) const {
    ICHIJI_CHECK(0 <= row && row < kRows);
    return *ring_[top_ + row];
  }
  // Window rows from this one on have not been handed to the row writer yet.
  int firstPendingRow() const { return written_; }

 private:
  // Composes a strip on the cursor's row and writes it there.
  friend class Composition;

  // promptLine() after the prompt itself.
  std::optional<TypedLine> readAfterPrompt();
  // Writes the printable ASCII `text` as writeAside() describes it at `column` of window row
  // `row` in the colour, without moving the cursor, when the row takes it at once; returns
  // whether it did (not on a row with marks, nor where the text does not end on the row).
  inline bool putPadded(int column, int row, std::string_view text);
  // writeAside() through the cursor, one character at a time where the row needs it.
  void writeAsideEach(int column, int row, std::string_view text);
  // write(strip) one character at a time, for a strip the row cannot take at once.
  void writeStripEach(const CellStrip& strip);
  // write() of what its inline part leaves: runs of ASCII and wide characters, the rest
  // one character at a time.
  void writeRuns(std::string_view text);
  // Writes the character at `p` (p < end); returns where the next one begins.
  const char* writeCharacter(const char* p, const char* end);
  // One character that is not printable ASCII; zero-width ones join the cell before.
  void put(char32_t code);
  void nextRow() {
    rowAt(row_).markUsed();
    column_ = 0;
    if (row_ < kRows - 1) {
      ++row_;
    } else {
      scroll();
    }
  }
  // The top row leaves the window, written out unless it was already, and comes back,
  // blank, as the bottom row. Never inlined: its callers (a row end, a tab) stay free of
  // the registers it needs on the path that does not scroll.
  [[gnu::noinline]] void scroll();
  void writeOutThrough(int row);
  Row& rowAt(int row) { return *ring_[top_ + row]; }
  int ringIndex(int row) const { return top_ + row < kRows ? top_ + row : top_ + row - kRows; }

  RowWriter& writer_;
  LineReader& reader_;
  // The window as a ring, so that scrolling moves no row: window row 0 is rows_[top_].
  std::array<Row, kRows> rows_;
  // rows_[(i) % kRows] for i < 2 * kRows: window row r is *ring_[top_ + r], one load
  // where the ring index would take a comparison and a multiplication.
  std::array<Row*, 2 * kRows> ring_;
  int top_ = 0;
  int written_ = 0;        // window rows 0..written_-1 have been handed to the writer
  bool suppress_ = false;  // the reader has already shown the rows being finished
  int row_ = 0;
  int column_ = 0;
  int colour_ = NORMAL_COLOUR;
};

inline void Console::write(std::string_view text) {
  // The most common text, a few printable ASCII characters that fit on the row, goes into
  // the cells here.
  if (text.size() <= static_cast<size_t>(kColumns - column_)) {
    const int n = static_cast<int>(text.size());
    const int done = rowAt(row_).putAscii(column_, text.data(), n, static_cast<uint8_t>(colour_));
    column_ += done;
    if (done == n) return;
    text.remove_prefix(static_cast<size_t>(done));
  }
  writeRuns(text);
}

inline void Console::writeAside(int column, int row, std::string_view text) {
  ICHIJI_CHECK(0 <= column && column < kColumns && text.size() <= size_t{kAsideMax});
  ICHIJI_CHECK(text.size() <= static_cast<size_t>(kColumns - column));
  CellStrip::checkAscii(text);
  row = std::clamp(row, 0, kRows - 1);
  if (!putPadded(column, row, text)) writeAsideEach(column, row, text);
}

inline bool Console::putPadded(int column, int row, std::string_view text) {
  // The text is known to be printable: copied a word at a time with a run of the colour, no
  // byte of it needs a look, unlike in write().
  const int n = static_cast<int>(text.size());
  if (n > kColumns - column || n > kAsideMax) return false;
  char8_t colours[kAsideMax];
  std::memset(colours, colour_, sizeof colours);
  return rowAt(row).putStrip(column, reinterpret_cast<const char8_t*>(text.data()), colours, n,
                             nullptr, 0);
}

// Always inlined, with putCells: where the text is a constant, its length is known there
// and the copies are a few stores of a fixed size.
[[gnu::always_inline]] inline void Console::write(const CellRun& run) {
  if (run.columns <= kColumns - column_ &&
      rowAt(row_).putCells(column_, run.ascii, run.utf8, run.columns, static_cast<uint8_t>(colour_),
                           run.text)) {
    column_ += run.columns;
    return;
  }
  write(run.text);
}

inline void Console::write(const CellStrip& strip) {
  ICHIJI_CHECK(!strip.onRow());
  if (strip.columns() <= kColumns - column_) {
    if (rowAt(row_).putStrip(column_, strip.ascii(), strip.colours(), strip.columns(), strip.wide(),
                             strip.wideCount())) {
      column_ += strip.columns();
      return;
    }
  }
  writeStripEach(strip);
}

}  // namespace screen
