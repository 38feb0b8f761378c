// The one way to compose cells on a row before they are written: a Composition holds a
// strip at the console's cursor until it is committed there or spilled to where it fits.
#pragma once

#include "base/check.h"
#include "screen/cell_strip.h"
#include "screen/console.h"
#include "screen/row.h"

namespace screen {

// A strip of cells composed at the console's cursor: on the cursor's row itself, from the
// cursor, where the row is blank from there on (no marks, nothing written), so that
// writing it is only counting its cells; in the space its caller gives otherwise. It ends in
// exactly one of commit() and spill(); until then nothing is written on the console and
// its cursor stays where it is.
class Composition {
 public:
  // `space` holds the wide characters' entries, and the cells where the row does not take
  // them: the caller's, apart from the composition, so that nothing points into it and the
  // compiler keeps its strip in registers.
  Composition(Console& console, CellSpace& space)
      : console_(console),
        space_(space),
        row_(&console.rowAt(console.row_)),
        column_(console.column_),
        strip_(start()) {}
  Composition(const Composition&) = delete;
  Composition& operator=(const Composition&) = delete;
  ~Composition() { ICHIJI_CHECK(ended_); }

  // Where the cells are composed.
  CellStrip& strip() { return strip_; }
  // Writes the cells at the cursor, where they were composed, as Console::write(strip)
  // would; the cells composed on the row stay where they are.
  inline void commit();
  // Takes the cells off the row, which is then as it was, into the space, and returns them,
  // to be written (or cut first) wherever they fit: the cursor may move from now on. A
  // copy: the composition's own strip goes to no function that is not inlined, which would
  // keep it in memory.
  CellStrip spill() {
    end();
    moveAside();
    return strip_;
  }

 private:
  CellStrip start() {
    if (const auto cells = row_->composeAt(column_)) {
      return CellStrip(cells->first, cells->second, space_.wide, true);
    }
    return CellStrip(space_);
  }
  // The one end of the composition, with the cursor where it began.
  void end() {
    ICHIJI_CHECK(!ended_);
    ICHIJI_CHECK(&console_.rowAt(console_.row_) == row_ && console_.column_ == column_);
    ended_ = true;
  }
  void moveAside() {
    if (!row_->composedAt(column_, strip_.ascii())) return;
    strip_.moveTo(space_);
    row_->dropComposed(column_, strip_.columns(), CellStrip::kScratch);
  }

  Console& console_;
  CellSpace& space_;
  Row* row_;
  int column_;
  CellStrip strip_;
  bool ended_ = false;
};

inline void Composition::commit() {
  end();
  if (row_->composedAt(column_, strip_.ascii())) {
    // Nothing else was written on the row from the cursor on.
    ICHIJI_CHECK(row_->extent() <= column_);
    if (strip_.columns() <= kColumns - column_) {
      row_->keepComposed(column_, strip_.columns(), CellStrip::kScratch, strip_.wide(),
                         strip_.wideCount());
      console_.column_ += strip_.columns();
      return;
    }
    // Past the row's end it goes on one character at a time.
    moveAside();
  }
  console_.write(CellStrip(strip_));  // a copy, as spill() gives
}

}  // namespace screen
