// The sheet's grid of cells and where its underlines go: the red characters of a step,
// a red bar's digits, a red minus with its term.
#include "sheet/sheet_grid.h"

#include <cstddef>
#include <vector>

#include "screen/text.h"

namespace sheet {

namespace {

using Marks = std::vector<std::vector<bool>>;  // [row][column]: underlined

bool isDash(const screen::Row& row, int c) { return c < row.visibleWidth() && row.code(c) == U'-'; }

// A character other than a dash: a digit or letter of a numerator, a denominator, a term.
bool isGlyph(const screen::Row& row, int c) {
  if (c >= row.visibleWidth()) return false;
  const char32_t code = row.code(c);
  return code != screen::kBlank && code != U'-';
}

bool isRed(const screen::Row& row, int c) {
  return c < row.visibleWidth() && row.code(c) != screen::kBlank &&
         row.colour(c) == screen::HIGHLIGHT_COLOUR;
}

// The end of the run of dashes that starts at `c`.
int dashRunEnd(const screen::Row& row, int c) {
  while (isDash(row, c)) ++c;
  return c;
}

// Whether the dashes of columns from..end-1 of row `r` are a fraction's bar: characters
// stand directly above and below them.
bool isBar(std::span<const screen::Row> rows, size_t r, int from, int end) {
  bool above = false, below = false;
  for (int c = from; c < end; ++c) {
    above = above || (r > 0 && isGlyph(rows[r - 1], c));
    below = below || (r + 1 < rows.size() && isGlyph(rows[r + 1], c));
  }
  return above && below;
}

// Underlines the characters of row `r` (when there is one) in columns from..end-1.
void markGlyphs(std::span<const screen::Row> rows, Marks& marks, size_t r, int from, int end) {
  if (r >= rows.size()) return;
  for (int c = from; c < end; ++c) {
    if (isGlyph(rows[r], c)) marks[r][static_cast<size_t>(c)] = true;
  }
}

// The term after the minus at `c`: its end (past the blanks after the minus, then up to the
// next blank, sign or product outside its brackets; a bar's dashes belong to the term) and
// whether it holds a fraction's bar.
struct Term {
  int end;
  bool stacked;
};

Term termAfter(std::span<const screen::Row> rows, size_t r, int c) {
  const screen::Row& row = rows[r];
  const int width = row.visibleWidth();
  Term term{c + 1, false};
  int& at = term.end;
  while (at < width && row.code(at) == screen::kBlank) ++at;
  for (int depth = 0; at < width;) {
    const char32_t code = row.code(at);
    if (code == U'-') {
      const int end = dashRunEnd(row, at);
      if (!isBar(rows, r, at, end)) break;
      term.stacked = true;
      at = end;
      continue;
    }
    if (code == U'(') ++depth;
    if (code == U')' && depth-- == 0) break;
    if (depth == 0 && (code == screen::kBlank || code == U'+' || code == U'=' || code == U'*')) {
      break;
    }
    ++at;
  }
  return term;
}

// Underlines a red minus and the term after it: on its own row, or, where the term is a
// stacked fraction, below the whole of it on the denominators' row.
void markMinus(std::span<const screen::Row> rows, Marks& marks, size_t r, int c) {
  const Term term = termAfter(rows, r, c);
  const size_t line = term.stacked && r + 1 < rows.size() ? r + 1 : r;
  for (int t = c; t < term.end; ++t) marks[line][static_cast<size_t>(t)] = true;
}

// The underline of each cell of one row of the grid.
void markRow(std::span<const screen::Row> rows, Marks& marks, size_t r) {
  const screen::Row& row = rows[r];
  for (int c = 0; c < row.visibleWidth();) {
    if (!isDash(row, c)) {
      if (isRed(row, c)) marks[r][static_cast<size_t>(c)] = true;
      ++c;
      continue;
    }
    const int end = dashRunEnd(row, c);
    bool red = false;
    for (int d = c; d < end; ++d) red = red || isRed(row, d);
    if (red && isBar(rows, r, c, end)) {
      markGlyphs(rows, marks, r - 1, c, end);
      markGlyphs(rows, marks, r + 1, c, end);
    } else {
      for (int d = c; d < end; ++d) {
        if (isRed(row, d)) markMinus(rows, marks, r, d);
      }
    }
    c = end;
  }
}

Marks underlines(std::span<const screen::Row> rows) {
  Marks marks(rows.size(), std::vector<bool>(screen::kColumns, false));
  for (size_t r = 0; r < rows.size(); ++r) markRow(rows, marks, r);
  return marks;
}

void appendBlanks(std::string& out, int n, bool underlined) {
  out += underlined ? "<i class=\"b u\" style=\"--n:" : "<i class=\"b\" style=\"--n:";
  out += std::to_string(n);
  out += "\"></i>";
}

// One row on the grid: a box per character, one per run of blanks alike in their underline.
void appendRow(std::string& out, const screen::Row& row, const std::vector<bool>& marks) {
  out += "<div>";
  int width = row.visibleWidth();  // and on through the blanks an underline runs under
  for (int c = width; c < screen::kColumns; ++c) {
    if (marks[static_cast<size_t>(c)]) width = c + 1;
  }
  int blanks = 0;
  bool blanksUnderlined = false;
  for (int c = 0; c < width; ++c) {
    const char32_t code = c < row.visibleWidth() ? row.code(c) : screen::kBlank;
    if (code == screen::kContinuation) continue;
    const bool underlined = marks[static_cast<size_t>(c)];
    if (code == screen::kBlank && row.marks().empty()) {
      if (blanks > 0 && blanksUnderlined != underlined) {
        appendBlanks(out, blanks, blanksUnderlined);
        blanks = 0;
      }
      blanksUnderlined = underlined;
      ++blanks;
      continue;
    }
    if (blanks > 0) {
      appendBlanks(out, blanks, blanksUnderlined);
      blanks = 0;
    }
    std::string classes;
    if (screen::charWidth(code) == 2) classes += " w";
    if (row.colour(c) == screen::HIGHLIGHT_COLOUR) classes += " r";
    if (underlined) classes += " u";
    out += classes.empty() ? "<i>" : "<i class=\"" + classes.substr(1) + "\">";
    appendEscaped(out, row.glyph(c));
    out += "</i>";
  }
  out += "</div>\n";
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text) {
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
}

void appendGrid(std::string& out, std::span<const screen::Row> rows) {
  const Marks marks = underlines(rows);
  out += "<div class=\"grid\">\n";
  for (size_t r = 0; r < rows.size(); ++r) appendRow(out, rows[r], marks[r]);
  out += "</div>\n";
}

}  // namespace sheet
