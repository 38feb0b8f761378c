// The cells of one screen row: a character and its colour per column, and what may be
// written over them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/check.h"
#include "screen/text.h"

namespace screen {

// Colour indices of the console.
constexpr int NORMAL_COLOUR = 7;
constexpr int HIGHLIGHT_COLOUR = 2;

constexpr int kColumns = 80;
constexpr int kRows = 24;

// A blank cell; a wide character's second column holds kContinuation.
constexpr char32_t kBlank = U' ';
constexpr char32_t kContinuation = 0;

// A wide character in a run of cells written at once: its column in the run and its UTF-8
// bytes, the first in the lowest byte.
struct WideAt {
  int column;
  uint32_t utf8;
};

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

  // The cell, character and colour of `column` (0..79).
  Cell cell(int column) const { return {code(column), colour(column)}; }
  char32_t code(int column) const {
    checkColumn(column);
    return ascii_[column] != 0 ? ascii_[column] : codeOf(utf8_[column]);
  }
  uint8_t colour(int column) const {
    checkColumn(column);
    return static_cast<uint8_t>(colours_[column]);
  }
  // Zero-width characters with the column they follow, in the order written.
  const std::vector<std::pair<int, char32_t>>& marks() const { return marks_; }
  // Columns 0..extent()-1 have been written to.
  int extent() const { return extent_; }
  // Set once anything was written on the row or the cursor left it by a line end.
  bool used() const { return used_; }

  // Writes a character of `width` 1 or 2 at `column` (column + width <= kColumns).
  void put(int column, char32_t code, int width, uint8_t colour);
  // The fast path of put() for a run: on a row without marks, writes the printable ASCII
  // characters at the start of the `n` bytes at `text` from `column` on (column + n <=
  // kColumns) as put() of each would, and returns how many; 0 on a row with marks.
  int putAscii(int column, const char* text, int n, uint8_t colour);
  // The fast path of put() for a run of the common wide characters (commonWideAt) from
  // `text` on (before `end`): on a row without marks, writes as many as fit from `column`
  // on as put() of each would, and returns how many; 0 on a row with marks.
  int putWide(int column, const char* text, const char* end, uint8_t colour);
  // The fast path of put() for cells decoded in advance (`utf8` nullptr when they are all
  // ASCII) from the constant `text` (a CellRun's, padded for copies of 64 bytes): on a row
  // without marks, writes `columns` cells from `column` on (column + columns <= kColumns)
  // as put() of each of their characters would, and returns true; false on a row with
  // marks.
  bool putCells(int column, const char8_t* ascii, const uint32_t* utf8, int columns, uint8_t colour,
                std::string_view text);
  // The fast path of put() for a strip of cells composed in advance (CellStrip's arrays):
  // on a row without marks, writes its `columns` cells from `column` on (column + columns
  // <= kColumns) as put() of each of their characters would, and returns true; false on a
  // row with marks.
  bool putStrip(int column, const char8_t* ascii, const char8_t* colours, int columns,
                const WideAt* wide, int wideCount);
  // Room past the last column for runs copied in fixed-size blocks and composed in place.
  static constexpr int kRunRoom = 128;
  // Adds a zero-width character after the character in `column` (0..79).
  void addMark(int column, char32_t code) {
    checkColumn(column);
    marks_.emplace_back(column, code);
  }
  void markUsed() { used_ = true; }

  // The row's text (UTF-8) up to `extent`, trailing blanks included.
  std::string text() const;
  // Columns up to the last cell that is not a blank.
  int visibleWidth() const;
  // UTF-8 of the character in `column` (0..79) with the zero-width characters that follow
  // it; empty for the second column of a wide character.
  std::string glyph(int column) const;
  // Appends glyph(column) to `out`.
  void appendGlyph(std::string& out, int column) const;
  // Appends the glyphs of columns 0..width-1 to `out`.
  void appendText(std::string& out, int width) const;
  // Room encode() needs: four bytes per column, and a run of ASCII is copied as 64 bytes
  // at once.
  static constexpr int kEncodeRoom = 4 * kColumns + 64;
  // For a row without marks: writes the glyphs of columns 0..width-1 at `out` (room for
  // kEncodeRoom bytes; what follows the end is scratch) and returns the end.
  char* encode(char* out, int width) const;
  // Blank again, as a new row (the memory of the marks is kept).
  void reset();

 private:
  // A run composed in place goes through a Composition, which keeps the rules below.
  friend class Composition;

  static void checkColumn(int column) { ICHIJI_CHECK(0 <= column && column < kColumns); }
  // A run of `n` cells from `column` on ends on the row.
  static void checkRun(int column, int n) {
    ICHIJI_CHECK(0 <= column && 0 <= n && column + n <= kColumns);
  }
  // The cells' bytes and colours from `column` on, for a run composed in place: where the
  // row has no marks and nothing was written from there on (0 < column < kColumns). The
  // byte before the first may be written if it is put back, and kRunRoom from the first
  // on. Nothing otherwise.
  std::optional<std::pair<char8_t*, char8_t*>> composeAt(int column) {
    // One branch for the four conditions: nearly every call passes them all.
    const bool blank = marks_.empty() & (column >= extent_) &
                       (static_cast<unsigned>(column - 1) < unsigned{kColumns - 1});
    if (!blank) return {};
    return std::pair{ascii_.data() + column, colours_.data() + column};
  }
  // Whether `ascii` is where composeAt(column) put a run's bytes.
  bool composedAt(int column, const char8_t* ascii) const {
    return ascii == ascii_.data() + column;
  }
  // The `columns` cells composed in place from `column` on (column + columns <= kColumns),
  // with the wide characters `wide` among them, are written as putStrip of them would; the
  // `scratch` bytes after them that the run may have written are as before it.
  void keepComposed(int column, int columns, int scratch, const WideAt* wide, int wideCount);
  // The cells of a run composed in place from `column` on, `columns` of them and `scratch`
  // more, are as before it: it is written elsewhere.
  void dropComposed(int column, int columns, int scratch) { blankFrom(column, columns + scratch); }
  // Sets one cell's character.
  void setCode(int column, char32_t code);
  // The second column of a wide character.
  bool isContinuation(int column) const { return ascii_[column] == 0 && utf8_[column] == 0; }
  // Cells from `column` on, `n` of them, as on a new row, and the bytes past the last column
  // 0 again.
  void blankFrom(int column, int n);
  // Copies `n` bytes from `from` to `to`, leaving the bytes after them as they were; both
  // have room for n rounded up to a multiple of 8.
  static void copyCells(char8_t* to, const char8_t* from, int n);
  // Once the cells of a strip are in place from `column` on: the wide characters' utf8_
  // entries.
  void putWideOfStrip(int column, const WideAt* wide, int wideCount);
  // The bookkeeping of every writer of a run of cells from `first` on: before the run,
  // beginRun() says whether it begins on the second half of a wide character; once the
  // cells first..last-1 are written, endRun() blanks the other half of a wide character
  // cut at either end and extends what the row knows of its cells.
  bool beginRun(int first) {
    touch(first);
    return first > 0 && isContinuation(first);
  }
  void endRun(int first, bool cutAtStart, int last) {
    if (cutAtStart) setCode(first - 1, kBlank);
    if (last < kColumns && isContinuation(last)) setCode(last, kBlank);
    if (last > extent_) extent_ = last;
    used_ = true;
  }
  // Before a cell from `column` on changes: the constant text at the row's start no longer
  // stands for its cells where it reaches that far.
  void touch(int column) {
    if (column < leadColumns_) leadColumns_ = 0;
  }

  // A code point's UTF-8 bytes in one number, the first in the lowest byte; 0 stands for
  // kContinuation.
  static uint32_t packCode(char32_t code);
  static char32_t codeOf(uint32_t packed);

  // A cell's character when it is ASCII, so that a row of ASCII is its own text; 0 where it
  // is not (a wide character, its second column, any other), and then it is in utf8_.
  // The bytes past the last column stay 0 but while a run is composed in place: runs are
  // read eight and copied 64 at a time.
  // char8_t, here and for the colours: unlike char, a store to it changes nothing else, so
  // the compiler keeps the console's fields in registers while a run is written.
  std::array<char8_t, kColumns + kRunRoom> ascii_{};
  // The character of a cell that is not ASCII as packCode gives it, so that writing it out
  // is a copy. The entry past the last column stays 0, so that the column after any cell
  // can be asked whether it is a continuation; the two after it are scratch for putStrip.
  std::array<uint32_t, kColumns + 3> utf8_;
  // The bytes past the last column are never read: they take the last word of copyCells
  // and the colours of a run composed in place.
  std::array<char8_t, kColumns + kRunRoom> colours_;
  std::vector<std::pair<int, char32_t>> marks_;
  // Columns 0..leadColumns_-1 hold the cells of the constant text lead_ (with a wide
  // character), written at column 0 and not changed since: encode() copies its bytes
  // instead of turning those cells back into text. A heading is nearly always one. The
  // bytes are followed by CellRun::kTextPadding more that may be read.
  std::string_view lead_;
  int leadColumns_ = 0;
  // False while every cell is ASCII, as after a reset: encode() then copies the cells'
  // bytes as they are. Set by any cell that is not, and kept until the next reset.
  bool others_ = false;
  int extent_ = 0;
  bool used_ = false;
};

inline void Row::reset() {
  // A fixed size is set in a few stores, cheaper than a call for the extent's bytes only;
  // utf8_ is read only where ascii_ is 0.
  std::memset(ascii_.data(), ' ', kColumns);
  std::memset(colours_.data(), NORMAL_COLOUR, kColumns);
  marks_.clear();
  leadColumns_ = 0;
  others_ = false;
  extent_ = 0;
  used_ = false;
}

inline int Row::visibleWidth() const {
  int width = extent_;
  while (width > 0 && ascii_[width - 1] == ' ') --width;
  return width;
}

namespace detail {

// putAscii's word-at-a-time part: writes the `n` bytes (n > 0) at `text` to `cells`, and
// `colour` to as many `colours`, all at once where they are all printable ASCII, and
// returns n; otherwise (n >= 8) as many words of 8 printable bytes from the start as there
// are, and returns how many bytes, or (n < 8) 0. Inlined into putAscii, whose loop then
// finds where the printable bytes stop.
[[gnu::always_inline]] inline int putPrintableWords(char8_t* cells, char8_t* colours,
                                                    const char* text, int n, uint8_t colour) {
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr auto printable = [](auto bytes) { return unprintableBytes(bytes) == 0; };
    constexpr uint64_t kOnes = 0x0101010101010101;
    const uint64_t colourBytes = kOnes * colour;
    // The whole text at once where it is all printable, in stores that may overlap: the
    // length then decides no loop's end.
    if (n < 4) {
      const auto a = static_cast<unsigned char>(text[0]);
      const auto b = static_cast<unsigned char>(text[n / 2]);
      const auto z = static_cast<unsigned char>(text[n - 1]);
      if (printable(a | b << 8 | z << 16 | uint32_t{' '} << 24)) {
        cells[0] = a;
        cells[n / 2] = b;
        cells[n - 1] = z;
        colours[0] = colours[n / 2] = colours[n - 1] = colour;
        i = n;
      }
    } else if (n < 8) {
      uint32_t head;
      uint32_t tail;
      std::memcpy(&head, text, sizeof head);
      std::memcpy(&tail, text + n - 4, sizeof tail);
      if (printable(head) && printable(tail)) {
        std::memcpy(cells, &head, sizeof head);
        std::memcpy(cells + n - 4, &tail, sizeof tail);
        std::memcpy(colours, &colourBytes, 4);
        std::memcpy(colours + n - 4, &colourBytes, 4);
        i = n;
      }
    } else {
      for (; i + 8 <= n; i += 8) {
        uint64_t bytes;
        std::memcpy(&bytes, text + i, sizeof bytes);
        if (!printable(bytes)) break;
        std::memcpy(cells + i, &bytes, sizeof bytes);
        std::memcpy(colours + i, &colourBytes, sizeof colourBytes);
      }
      if (i < n && i + 8 > n) {
        uint64_t last;
        std::memcpy(&last, text + n - 8, sizeof last);
        if (printable(last)) {
          std::memcpy(cells + n - 8, &last, sizeof last);
          std::memcpy(colours + n - 8, &colourBytes, sizeof colourBytes);
          i = n;
        }
      }
    }
  }
  return i;
}

}  // namespace detail

inline int Row::putAscii(int column, const char* text, int n, uint8_t colour) {
  // With nothing to write the column may be kColumns.
  checkRun(column, n);
  if (n == 0 || !marks_.empty()) return 0;
  const bool cutAtStart = beginRun(column);
  char8_t* const cells = ascii_.data() + column;
  char8_t* const colours = colours_.data() + column;
  int i = detail::putPrintableWords(cells, colours, text, n, colour);
  for (; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (static_cast<unsigned char>(byte - 0x20) >= 0x5F) break;
    cells[i] = byte;
    colours[i] = colour;
  }
  if (i == 0) return 0;
  endRun(column, cutAtStart, column + i);
  return i;
}

inline int Row::putWide(int column, const char* text, const char* end, uint8_t colour) {
  checkRun(column, 0);
  if (!marks_.empty()) return 0;
  const bool cutAtStart = beginRun(column);
  int c = column;
  for (; c + 2 <= kColumns && text < end; c += 2, text += 3) {
    if (commonWideAt(text, end) == 0) break;
    ascii_[c] = 0;
    ascii_[c + 1] = 0;
    utf8_[c] = packUtf8(text, 3);
    utf8_[c + 1] = 0;
    colours_[c] = colour;
    colours_[c + 1] = colour;
  }
  if (c == column) return 0;
  others_ = true;
  endRun(column, cutAtStart, c);
  return (c - column) / 2;
}

[[gnu::always_inline]] inline bool Row::putCells(int column, const char8_t* ascii,
                                                 const uint32_t* utf8, int columns, uint8_t colour,
                                                 std::string_view text) {
  checkRun(column, columns);
  if (!marks_.empty()) return false;
  const bool cutAtStart = beginRun(column);
  if (column == 0 && utf8 != nullptr) {
    lead_ = text;
    leadColumns_ = columns;
  }
  std::memcpy(ascii_.data() + column, ascii, static_cast<size_t>(columns));
  if (utf8 != nullptr) {
    std::memcpy(utf8_.data() + column, utf8, sizeof(uint32_t) * static_cast<size_t>(columns));
    others_ = true;
  }
  std::memset(colours_.data() + column, colour, static_cast<size_t>(columns));
  endRun(column, cutAtStart, column + columns);
  return true;
}

// In whole words rather than by a call to memcpy: for a few bytes of varying length most
// of memcpy's cost is choosing how to copy them, and its choices mispredict.
inline void Row::copyCells(char8_t* to, const char8_t* from, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) std::memcpy(to + i, from + i, 8);
  if (i == n) return;
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t taken;
    uint64_t kept;
    std::memcpy(&taken, from + i, 8);
    std::memcpy(&kept, to + i, 8);
    // The low bytes come first: those from n on stay.
    const uint64_t stays = ~uint64_t{0} << (8 * (n - i));
    const uint64_t word = (taken & ~stays) | (kept & stays);
    std::memcpy(to + i, &word, 8);
  } else {
    std::memcpy(to + i, from + i, static_cast<size_t>(n - i));
  }
}

inline bool Row::putStrip(int column, const char8_t* ascii, const char8_t* colours, int columns,
                          const WideAt* wide, int wideCount) {
  checkRun(column, columns);
  if (!marks_.empty()) return false;
  // With nothing to write the column may be kColumns, and nothing is cut.
  if (columns == 0) return true;
  const bool cutAtStart = beginRun(column);
  copyCells(ascii_.data() + column, ascii, columns);
  copyCells(colours_.data() + column, colours, columns);
  putWideOfStrip(column, wide, wideCount);
  endRun(column, cutAtStart, column + columns);
  return true;
}

inline void Row::keepComposed(int column, int columns, int scratch, const WideAt* wide,
                              int wideCount) {
  // The run's own cells are in place already, and nothing was written from its first on:
  // no wide character is cut at either end, and the run ends past the extent. An empty run
  // leaves the row as putStrip does.
  ICHIJI_CHECK(marks_.empty() && extent_ <= column);
  checkRun(column, columns);
  blankFrom(column + columns, scratch);
  if (columns == 0) return;
  putWideOfStrip(column, wide, wideCount);
  extent_ = column + columns;
  used_ = true;
}

inline void Row::putWideOfStrip(int column, const WideAt* wide, int wideCount) {
  // An ASCII cell's utf8_ entry is never read; a wide character needs both of its own.
  // The first is written without a branch on whether there is one (a term has its "ｘ" or
  // not, in no pattern): without one, into the scratch entries past the last column.
  const bool wide0 = wideCount != 0;
  const int at = wide0 ? column + wide[0].column : kColumns + 1;
  utf8_[at] = wide0 ? wide[0].utf8 : 0;
  utf8_[at + 1] = 0;
  for (int i = 1; i < wideCount; ++i) {
    utf8_[column + wide[i].column] = wide[i].utf8;
    utf8_[column + wide[i].column + 1] = 0;
  }
  others_ = others_ | (wideCount != 0);
}

inline void Row::blankFrom(int column, int n) {
  // Copied from a blank row as it is past its last column, so that no branch depends on
  // where the last column falls.
  static constexpr auto kBlankBytes = [] {
    std::array<char8_t, kColumns + kRunRoom> bytes{};
    for (int c = 0; c < kColumns; ++c) bytes[c] = ' ';
    return bytes;
  }();
  std::memcpy(ascii_.data() + column, kBlankBytes.data() + column, static_cast<size_t>(n));
  std::memset(colours_.data() + column, NORMAL_COLOUR, static_cast<size_t>(n));
}

inline void Row::setCode(int column, char32_t code) {
  touch(column);
  if (code != kContinuation && code < 0x80) {
    ascii_[column] = static_cast<char8_t>(code);
  } else {
    ascii_[column] = 0;
    utf8_[column] = packCode(code);
    others_ = true;
  }
}

}  // namespace screen
