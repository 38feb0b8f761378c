// A row of terms: each term composed as text first, measured from that text for the band
// layout, and written in a few console writes.
#include "render/term_row.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "render/render.h"

namespace render {

using console::operator""_cells;

namespace {

using console::HIGHLIGHT_COLOUR;

// The ASCII text of a term on its row with the colour of each run, to be written with one
// console write per run. The colour is set as on the console, before the text it is for.
class ColouredText {
 public:
  ColouredText() { bytes_[0] = ' '; }
  void colour(int index) { colour_ = index; }
  void text(std::string_view ascii) {
    std::memcpy(next(), ascii.data(), ascii.size());
    grow(static_cast<int>(ascii.size()));
  }
  // numberText(value).
  void number(float value) {
    // decimalText puts a sign position in front, blank for a value that is not negative:
    // that blank goes over the last byte so far, which is kept aside and put back.
    char* const at = next();
    const char before = at[-1];
    char* const end = console::writeDecimalText(value, value < 0 ? at : at - 1);
    at[-1] = before;
    grow(static_cast<int>(end - at));
  }
  int size() const { return size_; }
  // Writes the text at the cursor, each run in its colour; the colour set last stays.
  void write(console::Console& c) const {
    int start = 0;
    for (int i = 0; i < runs_; ++i) {
      c.setColour(runColours_[i]);
      c.write({bytes_ + 1 + start, static_cast<size_t>(runEnds_[i] - start)});
      start = runEnds_[i];
    }
    c.setColour(colour_);
  }

 private:
  char* next() { return bytes_ + 1 + size_; }
  // After `n` more bytes in the current colour.
  void grow(int n) {
    if (runs_ == 0 || runColour_ != colour_) {
      runColour_ = colour_;
      runColours_[runs_] = colour_;
      ++runs_;
    }
    size_ += n;
    runEnds_[runs_ - 1] = size_;
  }

  // The longest text, 40 bytes: " = +", a factor and "*(", a stacked fraction's "- " and bar.
  static constexpr int kRoom = 4 + console::kDecimalTextMax + 2 + 2 + console::kDecimalTextMax;
  // The most runs: " = ", the red factor, the coefficient.
  static constexpr int kMaxRuns = 3;
  // The byte before the text lets number() write a sign position in front of it, and
  // writeDecimalText has kDecimalTextMax bytes of room at the end of the longest text.
  char bytes_[1 + kRoom + console::kDecimalTextMax];
  int size_ = 0;  // bytes_[1 + size_] on are scratch
  int colour_ = console::NORMAL_COLOUR;
  int runs_ = 0;
  int runColour_ = 0;  // the colour of the last run
  int runColours_[kMaxRuns];
  int runEnds_[kMaxRuns];
};

}  // namespace

void TermRow::write(const model::Term& t, const TermLook& look) {
  const bool opensRight = side_ == model::Side::kLeft && t.side == model::Side::kRight;
  if (opensRight) {
    side_ = model::Side::kRight;
    first_ = true;
  }
  // Everything in front of "ｘ", which ends with the coefficient's row, and everything
  // behind it.
  ColouredText head;
  ColouredText tail;
  if (opensRight) {
    head.colour(look.equalsColour.value_or(look.colour));
    head.text(" = ");
  }
  head.colour(look.colour);
  if (look.showFactor) {
    head.colour(HIGHLIGHT_COLOUR);
    // A negative factor brings its own "-".
    if (!first_ && t.factor >= 0) head.text("+");
    head.number(t.factor);
    head.text("*");
    head.colour(look.colour);
  } else if (!first_ && t.coef >= 0) {
    head.text("+");
  }
  const bool parens = look.showFactor && t.coef < 0;
  if (parens) head.text("(");
  // A plain coefficient is formatted here; a stacked one keeps its numerator and
  // denominator for the rows above and below.
  std::optional<CoefficientText> fraction;
  if (t.den == 0) {
    head.number(t.coef);
  } else {
    fraction.emplace(t.coef, t.den);
    head.text(fraction->rowText());
  }
  // "ｘ" covers a plain unit coefficient's digit 1.
  const bool coversOne = t.isX && std::fabs(t.coef) == 1 && t.den == 0;
  tail.colour(t.isX ? look.xColour : look.colour);
  if (parens) tail.text(")");
  if (look.showGroupDen) {
    // Stays red until the next term sets its own colour.
    tail.colour(HIGHLIGHT_COLOUR);
    tail.text("/");
    tail.number(t.groupDen);
  }
  fitTerm(c_, head.size() + (t.isX ? 2 : 0) - (coversOne ? 1 : 0) + tail.size());
  // The window scrolls for a denominator before the head is written rather than between
  // its sign and the fraction: either way the head lies on one row, since fitTerm left
  // room for the whole term or starts it at most at column 30, and a head is at most 40
  // columns wide.
  if (fraction) makeRoomBelow(c_);
  head.write(c_);
  if (fraction) printOverAndUnder(c_, *fraction);
  if (t.isX) {
    if (coversOne) stepBack(c_);
    c_.setColour(look.xColour);
    c_.write("ｘ"_cells);
  }
  tail.write(c_);
  first_ = false;
}

void TermRow::closeLeftSide(int colour) {
  if (side_ == model::Side::kRight) return;
  side_ = model::Side::kRight;
  first_ = true;
  fitTerm(c_, 3);
  c_.setColour(colour);
  c_.write(" = ");
}

}  // namespace render
