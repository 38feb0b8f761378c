// The cells of one screen row: a character and its colour per column, and what may be
// written over them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
  // Writes the printable ASCII characters from `text` on, up to `stop` (at most to the
  // row's end) or the first other byte, from `column` on; returns where it stopped.
  const char* putAscii(int column, const char* text, const char* stop, uint8_t colour);
  // put() of a character two columns wide.
  void putWide(int column, char32_t code, uint8_t colour);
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
  // Sets one cell's code, keeping the bit of cells that are more than one byte of UTF-8.
  void setCode(int column, char32_t code);
  // Before the cells first..last-1 of a row without marks are overwritten: a wide
  // character cut at either end loses its other half.
  void releaseEnds(int first, int last);
  // Bits `first`..`last`-1 of the multi-byte cells set or cleared.
  void setMultiByte(int first, int last, bool on);
  // The first multi-byte cell from `column` on, or kColumns.
  int nextMultiByte(int column) const;

  std::array<char32_t, kColumns> codes_;
  std::array<uint8_t, kColumns> colours_;
  // A bit per column: set where the cell's character is not plain ASCII (a wide one, its
  // second column, any other non-ASCII character), so that runs of ASCII are encoded at once.
  std::array<uint64_t, 2> multiByte_{};
  std::vector<std::pair<int, char32_t>> marks_;
  int extent_ = 0;
  bool used_ = false;
};

inline const char* Row::putAscii(int column, const char* text, const char* stop, uint8_t colour) {
  const auto printable = [](char byte) {
    return static_cast<unsigned char>(static_cast<unsigned char>(byte) - 0x20) < 0x5F;
  };
  if (!marks_.empty()) {
    for (; text < stop && printable(*text); ++text, ++column) {
      put(column, static_cast<unsigned char>(*text), 1, colour);
    }
    return text;
  }
  const int first = column;
  // Only the ends of the run can cut a wide character in two.
  if (codes_[first] == kContinuation && first > 0) setCode(first - 1, kBlank);
  for (; text < stop && printable(*text); ++text, ++column) {
    codes_[column] = static_cast<unsigned char>(*text);
    colours_[column] = colour;
  }
  if (column < kColumns && codes_[column] == kContinuation) setCode(column, kBlank);
  setMultiByte(first, column, false);
  if (column > extent_) extent_ = column;
  used_ = true;
  return text;
}

inline void Row::putWide(int column, char32_t code, uint8_t colour) {
  if (!marks_.empty() || column >= 63) {
    put(column, code, 2, colour);
    return;
  }
  if (codes_[column] == kContinuation && column > 0) setCode(column - 1, kBlank);
  if (codes_[column + 2] == kContinuation) setCode(column + 2, kBlank);
  codes_[column] = code;
  codes_[column + 1] = kContinuation;
  colours_[column] = colour;
  colours_[column + 1] = colour;
  multiByte_[0] |= uint64_t{3} << column;
  if (column + 2 > extent_) extent_ = column + 2;
  used_ = true;
}

inline void Row::setCode(int column, char32_t code) {
  codes_[column] = code;
  setMultiByte(column, column + 1, code >= 0x80 || code == kContinuation);
}

inline void Row::setMultiByte(int first, int last, bool on) {
  // Bits 0..n-1 of a word, n from 0 to 64.
  const auto below = [](int n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; };
  const uint64_t low = below(std::min(last, 64)) & ~below(std::min(first, 64));
  const uint64_t high = below(std::max(last - 64, 0)) & ~below(std::max(first - 64, 0));
  if (on) {
    multiByte_[0] |= low;
    multiByte_[1] |= high;
  } else {
    multiByte_[0] &= ~low;
    multiByte_[1] &= ~high;
  }
}

}  // namespace console
