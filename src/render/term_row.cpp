// A row of terms: one routine that writes a term, run once to measure it for the band
// layout and once on the console.
#include "render/term_row.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "render/render.h"

namespace render {

using console::operator""_cells;

namespace {

using console::HIGHLIGHT_COLOUR;

// Writes on the console.
class ScreenOut {
 public:
  explicit ScreenOut(console::Console& c) : c_(c) {}
  void colour(int index) { c_.setColour(index); }
  void text(std::string_view ascii) { c_.write(ascii); }
  void x() { c_.write("ｘ"_cells); }
  void coefficient(const CoefficientText& text) { printCoefficient(c_, text); }
  void stepBack() { render::stepBack(c_); }

 private:
  console::Console& c_;
};

// Counts the columns that the cursor moves on the term's row.
class WidthOut {
 public:
  void colour(int) {}
  void text(std::string_view ascii) { width += static_cast<int>(ascii.size()); }
  void x() { width += 2; }
  void coefficient(const CoefficientText& text) { width += text.width(); }
  void stepBack() { --width; }

  int width = 0;
};

// The texts of the coefficient, the factor and the group divisor, formatted once for
// both runs.
struct Shown {
  CoefficientText coefficient;
  std::optional<NumberText> factor;
  std::optional<NumberText> groupDen;
};

template <class Out>
void writeTerm(Out& out, const model::Term& t, const TermLook& look, const Shown& shown,
               bool opensRight, bool firstOfSide) {
  if (opensRight) {
    out.colour(look.equalsColour.value_or(look.colour));
    out.text(" = ");
  }
  out.colour(look.colour);
  if (look.showFactor) {
    out.colour(HIGHLIGHT_COLOUR);
    // A negative factor brings its own "-".
    if (!firstOfSide && t.factor >= 0) out.text("+");
    out.text(shown.factor->view());
    out.text("*");
    out.colour(look.colour);
  } else if (!firstOfSide && t.coef >= 0) {
    out.text("+");
  }
  const bool parens = look.showFactor && t.coef < 0;
  if (parens) out.text("(");
  out.coefficient(shown.coefficient);
  if (t.isX) {
    if (std::fabs(t.coef) == 1 && t.den == 0) out.stepBack();
    out.colour(look.xColour);
    out.x();
  }
  if (parens) out.text(")");
  if (look.showGroupDen) {
    // Stays red until the next term sets its own colour.
    out.colour(HIGHLIGHT_COLOUR);
    out.text("/");
    out.text(shown.groupDen->view());
  }
}

}  // namespace

void TermRow::write(const model::Term& t, const TermLook& look) {
  const bool opensRight = side_ == model::Side::kLeft && t.side == model::Side::kRight;
  if (opensRight) {
    side_ = model::Side::kRight;
    first_ = true;
  }
  Shown shown{CoefficientText(t.coef, t.den), std::nullopt, std::nullopt};
  if (look.showFactor) shown.factor.emplace(t.factor);
  if (look.showGroupDen) shown.groupDen.emplace(t.groupDen);
  WidthOut measure;
  writeTerm(measure, t, look, shown, opensRight, first_);
  fitTerm(c_, measure.width);
  ScreenOut screen(c_);
  writeTerm(screen, t, look, shown, opensRight, first_);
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
