// The cells of one screen row: a character and its colour per column, and what may be
// written over them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/text.h"

namespace console {

// Colour indices of the console.
constexpr int NORMAL_COLOUR = 7;
constexpr int HIGHLIGHT_COLOUR = 2;

constexpr int kColumns = 80;
constexpr int kRows = 24;

// A blank cell; a wide character's second column holds kContinuation.
constexpr char32_t kBlank = U' ';
constexpr char32_t kContinuation = 0;

struct Cell {
  char32_t code = kBlank;
  uint8_t colour = NORMAL_COLOUR;
  bool operator==(const Cell&) const = default;
};

// One row of the screen. Writing a character over half of a wide one blanks the other
// half; a zero-width character is kept after the character of its column until that
// column is written again.
class Row {
 public:
  Row();

  Cell cell(int column) const { return {codes_[column], colours_[column]}; }
  char32_t code(int column) const { return codes_[column]; }
  uint8_t colour(int column) const { return colours_[column]; }
  // Zero-width characters with the column they follow, in the order written.
  const std::vector<std::pair<int, char32_t>>& marks() const { return marks_; }
  // Columns 0..extent()-1 have been written to.
  int extent() const { return extent_; }
  // Set once anything was written on the row or the cursor left it by a line end.
  bool used() const { return used_; }

  // Writes a character of `width` 1 or 2 at `column` (column + width <= kColumns).
  void put(int column, char32_t code, int width, uint8_t colour);
  // The fast path of put() for a run: on a row without marks, writes the `n` printable
  // ASCII characters at `text` from `column` on (column + n <= kColumns) as put() of each
  // would. False, and nothing written, on a row with marks.
  bool putAscii(int column, const char* text, int n, uint8_t colour);
  // Adds a zero-width character after the character in `column`.
  void addMark(int column, char32_t code) { marks_.emplace_back(column, code); }
  void markUsed() { used_ = true; }

  // The row's text (UTF-8) up to `extent`, trailing blanks included.
  std::string text() const;
  // Columns up to the last cell that is not a blank.
  int visibleWidth() const;
  // UTF-8 of the character in `column` with the zero-width characters that follow it;
  // empty for the second column of a wide character.
  std::string glyph(int column) const;
  // Appends glyph(column) to `out`.
  void appendGlyph(std::string& out, int column) const;
  // Appends the glyphs of columns 0..width-1 to `out`.
  void appendText(std::string& out, int width) const;
  // Room encode() needs: four bytes per column, and a run of ASCII is copied sixteen
  // columns at a time.
  static constexpr int kEncodeRoom = 4 * kColumns + 16;
  // For a row without marks: writes the glyphs of columns 0..width-1 at `out` (room for
  // kEncodeRoom bytes; what follows the end is scratch) and returns the end.
  char* encode(char* out, int width) const;
  // Blank again, as a new row (the memory of the marks is kept).
  void reset();

 private:
  // Sets one cell's code and its multi-byte mark.
  void setCode(int column, char32_t code);
  // Before the cells first..last-1 of a row without marks are overwritten: a wide
  // character cut at either end loses its other half.
  void releaseEnds(int first, int last);
  // The first multi-byte cell from `column` on, or kColumns.
  int nextMultiByte(int column) const;

  std::array<char32_t, kColumns> codes_;
  std::array<uint8_t, kColumns> colours_;
  // 1 where the cell's character is not plain ASCII (a wide one, its second column, any
  // other non-ASCII character), so that runs of ASCII are encoded at once; the bytes past
  // the last column stay 0, so that eight are read at a time.
  std::array<uint8_t, kColumns + 8> multiByte_{};
  std::vector<std::pair<int, char32_t>> marks_;
  int extent_ = 0;
  bool used_ = false;
};

inline bool Row::putAscii(int column, const char* text, int n, uint8_t colour) {
  if (!marks_.empty()) return false;
  // Inside the run every cell is overwritten; only its ends can cut a wide character.
  releaseEnds(column, column + n);
  for (int i = 0; i < n; ++i) {
    codes_[column + i] = static_cast<unsigned char>(text[i]);
    colours_[column + i] = colour;
    multiByte_[column + i] = 0;
  }
  if (column + n > extent_) extent_ = column + n;
  used_ = true;
  return true;
}

inline void Row::releaseEnds(int first, int last) {
  if (codes_[first] == kContinuation && first > 0) setCode(first - 1, kBlank);
  if (last < kColumns && codes_[last] == kContinuation) setCode(last, kBlank);
}

inline void Row::setCode(int column, char32_t code) {
  codes_[column] = code;
  multiByte_[column] = code >= 0x80 || code == kContinuation;
}

}  // namespace console
