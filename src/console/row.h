// The cells of one screen row: a character and its colour per column.
#pragma once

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

struct Row {
  std::array<Cell, kColumns> cells{};
  // Zero-width characters, kept after the character of the column they follow.
  std::vector<std::pair<int, char32_t>> marks;
  // Columns 0..extent-1 have been written to.
  int extent = 0;
  // Set once anything was written on the row or the cursor left it by a line end.
  bool used = false;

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
  // Blank again, as a new row (the memory of `marks` is kept).
  void reset();
};

}  // namespace console
