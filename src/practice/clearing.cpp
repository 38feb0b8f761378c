// Practice mode's own clearing step: the products and the line they give, as a student
// writes them, wrapped as the steps wrap their rows.
#include "practice/clearing.h"

#include <vector>

#include "number/number_text.h"
#include "render/term_row.h"
#include "screen/line_reader.h"
#include "screen/row_writer.h"
#include "steps/step_table.h"
#include "tutor/parser.h"

namespace practice {

using model::Term;
using number::Decimal;
using screen::operator""_cells;

namespace {

// decimalText without its sign position: "12", "0.5".
std::string magnitudeText(Decimal value) {
  return number::decimalText(value.magnitude()).substr(1);
}

// Appends "-" for a negative term, "+" for another after the first of its side. (Texts
// here are built by appending, which compilers do not take for overlapping copies.)
void appendSign(std::string& text, bool negative, bool first) {
  if (negative) {
    text += '-';
  } else if (!first) {
    text += '+';
  }
}

// Appends a term's coefficient, "x" and denominator, without its sign: "3x/4", "x", "5".
void appendBody(std::string& text, const Term& term) {
  const Decimal coef = term.coef.magnitude();
  if (!term.isX || coef != 1) text += magnitudeText(coef);
  if (term.isX) text += 'x';
  if (!term.den.isZero()) {
    text += '/';
    text += magnitudeText(term.den);
  }
}

// The bracket whose first term is row `first` of `t`, its factor and denominator with it.
std::string bracketText(const model::TermTable& t, int first, bool firstOfSide,
                        const std::string& times) {
  const Term& head = t.at(first);
  std::string text;
  appendSign(text, head.factor.isNegative(), firstOfSide);
  text += times;
  if (head.zeroFactor) {
    text += '0';
  } else if (head.hasFactor() && !head.factor.isUnit()) {
    text += magnitudeText(head.factor);
  }
  text += '(';
  for (int i = first; i < t.termCount && t.at(i).groupPos > 0; ++i) {
    if (i > first && t.at(i).groupPos == 1) break;
    appendSign(text, t.at(i).coef.isNegative(), i == first);
    appendBody(text, t.at(i));
  }
  text += ')';
  if (!head.groupDen.isZero()) {
    text += '/';
    text += magnitudeText(head.groupDen);
  }
  return text;
}

// The terms and brackets of `t` as typed, each with its sign, and "=" between the sides.
std::vector<std::string> pieces(const model::TermTable& t, Decimal multiplier) {
  std::string times;
  if (!multiplier.isZero()) {
    times = magnitudeText(multiplier);
    times += '*';
  }
  std::vector<std::string> out;
  bool first = true;
  model::Side side = model::Side::kLeft;
  for (int i = 0; i < t.termCount; ++i) {
    const Term& term = t.at(i);
    if (term.side != side) {
      out.emplace_back("=");
      side = term.side;
      first = true;
    }
    if (term.groupPos > 1) continue;  // written with its bracket
    if (term.groupPos == 1) {
      out.push_back(bracketText(t, i, first, times));
    } else {
      std::string text;
      appendSign(text, term.coef.isNegative(), first);
      text += times;
      appendBody(text, term);
      out.push_back(std::move(text));
    }
    first = false;
  }
  return out;
}

// `pieces` from the cursor, " = " for "=" and the others in `colour`; a piece that would
// pass the screen's edge goes to the next row at the terms' column.
void writePieces(screen::Console& c, const std::vector<std::string>& pieces, int colour) {
  for (const std::string& piece : pieces) {
    const std::string_view text = piece == "=" ? std::string_view(" = ") : piece;
    if (c.cursorColumn() > render::kTermColumn &&
        c.cursorColumn() + static_cast<int>(text.size()) > screen::kColumns) {
      c.endLine();
      c.tabTo(render::kTermColumn);
    }
    c.setColour(piece == "=" ? screen::NORMAL_COLOUR : colour);
    c.write(text);
  }
  c.setColour(screen::NORMAL_COLOUR);
}

// value / divisor (a missing divisor 1), which must be a decimal.
Decimal quotient(Decimal value, Decimal divisor) {
  if (divisor.isZero()) return value;
  const std::optional<Decimal> q = number::decimalQuotient(value, divisor, number::kMostDigits);
  if (!q) throw number::OverflowError();
  return *q;
}

}  // namespace

std::string typedText(const model::TermTable& t, Decimal multiplier) {
  std::string text;
  for (const std::string& piece : pieces(t, multiplier)) text += piece;
  return text;
}

model::TermTable multiplied(const model::TermTable& t, Decimal multiplier) {
  ICHIJI_CHECK(!multiplier.isZero());
  model::TermTable out = t;
  for (Term& term : out.terms()) {
    if (term.groupPos == 0) {
      // A product (3*2) is not one term to multiply: the brackets' step carries it out.
      ICHIJI_CHECK(!term.hasFactor());
      term.coef = quotient(term.coef * multiplier, term.den);
      term.den = 0;
      continue;
    }
    const Decimal factor = term.hasFactor() ? term.factor : Decimal(1);
    term.factor = quotient(factor * multiplier, term.groupDen);
    term.groupDen = 0;
  }
  return out;
}

std::optional<DrawnLine> showClearing(screen::Console& c, const model::TermTable& t,
                                      Decimal multiplier) {
  const model::TermTable result = multiplied(t, multiplier);
  DrawnLine line{{}, typedText(result)};
  {
    screen::MemoryWriter rows;
    screen::NoLines none;
    screen::Console scratch(rows, none);
    std::optional<model::TermTable> read =
        tutor::parseEquation(scratch, line.typed, tutor::LineKind::kWorking);
    if (!read) return std::nullopt;
    line.table = *read;
  }
  bool denominators = false;
  bool grouped = false;
  for (const Term& term : t.terms()) {
    denominators = denominators || !term.den.isZero() || !term.groupDen.isZero();
    grouped = grouped || term.groupPos != 0;
  }
  c.setColour(screen::NORMAL_COLOUR);
  c.endLine();
  c.write("両辺を"_cells);
  c.writeNumber(multiplier);
  c.write("倍して"_cells);
  c.tabTo(render::kTermColumn);
  writePieces(c, pieces(t, multiplier), screen::NORMAL_COLOUR);
  c.endLine();
  c.endLine();
  if (denominators) {
    c.write(steps::kDenominatorHeading);
  } else {
    c.write("  小数をなくす"_cells);
  }
  c.tabTo(render::kTermColumn);
  if (grouped) {
    writePieces(c, pieces(result, 0), screen::HIGHLIGHT_COLOUR);
  } else {
    render::TermRow row(c);
    for (const Term& term : line.table.terms()) {
      row.write(term, {.colour = screen::HIGHLIGHT_COLOUR,
                       .xColour = screen::HIGHLIGHT_COLOUR,
                       .equalsColour = screen::NORMAL_COLOUR});
    }
  }
  c.endLine();
  c.setColour(screen::NORMAL_COLOUR);
  return line;
}

}  // namespace practice
