// A short run of cells composed before it is written: printable ASCII, numbers and
// constant texts, each in its own colour, that Console::write puts on the row at once. Its
// cells lie in a space of its own or, composed in place, on the row they go onto; its wide
// characters' entries always lie in a space.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/check.h"
#include "number/number_text.h"
#include "screen/cell_text.h"

namespace screen {

using number::kDecimalTextMax;
using number::writeDecimalText;

struct CellSpace;

class CellStrip {
 public:
  // The most columns a strip holds, and the most wide characters among them.
  static constexpr int kCapacity = 64;
  static constexpr int kMaxWide = 4;
  // How far past its last cell a strip may have written: every text is written from at
  // most that cell on, in stores of 16 or 32 bytes or a number's kDecimalTextMax.
  static constexpr int kScratch = 32;
  static_assert(kDecimalTextMax <= kScratch);
  // The room its cells need: the stores of its last text from any cell up to kCapacity.
  static constexpr int kRoom = kCapacity + kScratch + 1;
  // A strip composed in place (Row::composeAt) has this room from any column.
  static_assert(kRoom <= Row::kRunRoom);

  // An empty strip in `space`.
  explicit CellStrip(CellSpace& space);

  // Stops the program, in a build with checks, where `text` is not all printable ASCII:
  // the add methods, and the console's writeAside, take it only where they say so.
  static void checkAscii(std::string_view text) {
    if constexpr (base::kChecks) {
      for (const char ch : text) ICHIJI_CHECK(printableAsciiAt(&ch) != 0);
    }
  }

  // Appends `text`, which is printable ASCII, in `colour`.
  void addAscii(std::string_view text, int colour) {
    checkAscii(text);
    std::memcpy(this->text() + columns_, text.data(), text.size());
    fillColour(static_cast<int>(text.size()), colour);
  }
  // addAscii(text, colour) of a text of at most 16 characters when `when` holds, and
  // nothing otherwise, without a branch on it: the cells are written either way and
  // counted only when they are kept.
  void addAsciiIf(bool when, std::string_view text, int colour) {
    ICHIJI_CHECK(text.size() <= 16);
    checkAscii(text);
    std::memcpy(this->text() + columns_, text.data(), text.size());
    fillColour(when ? static_cast<int>(text.size()) : 0, colour);
  }
  // Appends the printable ASCII `ch` in `colour` when `when` holds, and nothing otherwise,
  // without a branch on it.
  void addCharIf(bool when, char ch, int colour) {
    checkAscii({&ch, 1});
    text()[columns_] = static_cast<char8_t>(ch);
    colours_[columns_] = static_cast<char8_t>(colour);
    columns_ += static_cast<int>(when);
    ICHIJI_CHECK(columns_ <= kCapacity);
  }
  // Appends `n` (at most kScratch) copies of the printable ASCII `ch` in `colour`.
  void addRepeated(char ch, int n, int colour) {
    ICHIJI_CHECK(n <= kScratch);
    checkAscii({&ch, 1});
    // Sixteen at a time, as the colours: cheaper than a call for a length that varies.
    std::memset(text() + columns_, ch, 16);
    if (n > 16) std::memset(text() + columns_ + 16, ch, 16);
    fillColour(n, colour);
  }
  // Appends decimalText(value) without the blank sign position of a value that is not
  // negative, in `colour`.
  void addNumber(number::Decimal value, int colour) {
    // decimalText begins with the sign position: a blank one goes over the byte before the
    // number, which is kept aside and put back, so that no branch depends on the sign.
    char8_t* const at = text() + columns_;
    const char8_t before = at[-1];
    char* const end = writeDecimalText(value, reinterpret_cast<char*>(at - !value.isNegative()));
    at[-1] = before;
    fillColour(static_cast<int>(end - reinterpret_cast<char*>(at)), colour);
  }
  // Appends the cells of a constant text in `colour`.
  void addCells(const CellRun& run, int colour) {
    for (int c = 0; c < run.columns; ++c) {
      text()[columns_ + c] = run.ascii[c];
      if (run.ascii[c] == 0 && run.utf8[c] != 0) {
        ICHIJI_CHECK(wides_ < kMaxWide);
        wide_[wides_++] = {columns_ + c, run.utf8[c]};
      }
    }
    fillColour(run.columns, colour);
  }

  // addCells(run, colour) of a text of one wide character when `when` holds, and nothing
  // otherwise, without a branch on it: the cells are written either way and counted only
  // when they are kept.
  void addWideIf(bool when, const CellRun& run, int colour) {
    ICHIJI_CHECK(run.columns == 2 && run.ascii[0] == 0);
    text()[columns_] = 0;
    text()[columns_ + 1] = 0;
    // The space has an entry to spare for this when the strip has kMaxWide.
    wide_[wides_] = {columns_, run.utf8[0]};
    // Counted by arithmetic: a choice here would be a branch on data.
    const int kept = static_cast<int>(when);
    wides_ += kept;
    ICHIJI_CHECK(wides_ <= kMaxWide);
    fillColour(2 * kept, colour);
  }
  // Takes the last `n` cells back, which are ASCII, so that the next text goes over them.
  void stepBack(int n) {
    ICHIJI_CHECK(n <= columns_);
    columns_ -= n;
  }
  // Takes the cells from `column` on (not the second column of a wide character) off the
  // strip, which lies in a space of its own, and returns them as a strip in `space`.
  CellStrip cut(int column, CellSpace& space) {
    ICHIJI_CHECK(!onRow_ && column <= columns_);
    CellStrip tail(space);
    for (int c = column; c < columns_; ++c) {
      tail.text()[c - column] = text()[c];
      tail.colours_[c - column] = colours_[c];
    }
    int kept = 0;
    for (int i = 0; i < wides_; ++i) {
      if (wide_[i].column < column) {
        wide_[kept++] = wide_[i];
      } else {
        tail.wide_[tail.wides_++] = {wide_[i].column - column, wide_[i].utf8};
      }
    }
    wides_ = kept;
    tail.columns_ = columns_ - column;
    columns_ = column;
    return tail;
  }
  // Copies the cells into `space`, where the strip goes on from now; the cells where it was
  // are left as they are.
  inline void moveTo(CellSpace& space);
  // A copy of a strip shares its wide characters' entries with it: only one of the two is
  // added to or cut from then on.

  int columns() const { return columns_; }
  // A cell's byte when it is ASCII, 0 for a wide character and its second column.
  const char8_t* ascii() const { return text_; }
  const char8_t* colours() const { return colours_; }
  const WideAt* wide() const { return wide_; }
  int wideCount() const { return wides_; }
  // Composed on a row and not moved since (known only in a build with checks).
  bool onRow() const { return onRow_; }

 private:
  friend class Composition;
  // An empty strip whose cells' bytes go at `ascii` and their colours at `colours` (room
  // for kRoom each), on a row or not, and its wide characters' entries at `wide` (room for
  // kMaxWide + 1); the byte before `ascii` is written and put back.
  CellStrip(char8_t* ascii, char8_t* colours, WideAt* wide, bool onRow)
      : text_(ascii), colours_(colours), wide_(wide), onRow_(onRow && base::kChecks) {}

  char8_t* text() { return text_; }
  void fillColour(int n, int colour) {
    // Sixteen at a time into the room past the end: what lies beyond n is overwritten
    // by the next text or never read. Nearly every text is shorter. The colours of cells
    // written and not kept (n 0) are written all the same.
    std::memset(colours_ + columns_, colour, 16);
    for (int i = 16; i < n; i += 16) std::memset(colours_ + columns_ + i, colour, 16);
    columns_ += n;
    // Every add ends here: a strip that stays within its capacity never writes past its room.
    ICHIJI_CHECK(columns_ <= kCapacity);
  }

  char8_t* text_;  // the cells' bytes; the byte before the first is room for a number's sign
  char8_t* colours_;
  // Apart from the strip, so that nothing points into it: the compiler then keeps its counts
  // and pointers in registers while it is composed.
  WideAt* wide_;
  int wides_ = 0;
  int columns_ = 0;
  bool onRow_ = false;
};

// The cells of a strip not composed on a row.
struct CellSpace {
  char8_t ascii[1 + CellStrip::kRoom];  // ascii[0] is the room before the first cell
  char8_t colours[CellStrip::kRoom];
  WideAt wide[CellStrip::kMaxWide + 1];  // one to spare for addWideIf
};

inline CellStrip::CellStrip(CellSpace& space)
    : CellStrip(space.ascii + 1, space.colours, space.wide, false) {}

inline void CellStrip::moveTo(CellSpace& space) {
  std::memcpy(space.ascii + 1, text_, static_cast<size_t>(columns_));
  std::memcpy(space.colours, colours_, static_cast<size_t>(columns_));
  if (wide_ != space.wide) std::copy_n(wide_, wides_, space.wide);
  text_ = space.ascii + 1;
  colours_ = space.colours;
  wide_ = space.wide;
  onRow_ = false;
}

}  // namespace screen
