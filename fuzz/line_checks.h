// The rules that hold for any line typed at the tutor's first prompt, checked on the rows
// of the session and on the table the parser leaves; shared by the fuzz target and its
// regression tests. Every check returns the first broken rule, or "" when all hold.
#pragma once

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/term_table.h"
#include "number/numbers.h"
#include "screen/console.h"
#include "screen/output.h"
#include "screen/row_writer.h"
#include "screen/text.h"
#include "steps/steps.h"
#include "terminal/stream_reader.h"
#include "tutor/parser.h"
#include "tutor/typed_line.h"

namespace fuzzing {

inline constexpr std::string_view kPrompt = "一次方程式を入力しなさい? ";
inline constexpr std::string_view kHeading = "一 次 方 程 式";
// The banner and the instructions take the rows above the first prompt.
inline constexpr int kPromptRow = 12;

// The line the tutor reads from `bytes` followed by "\n": up to the first line end,
// without a final "\r".
inline std::string typedLine(std::string_view bytes) {
  std::string line(bytes.substr(0, bytes.find('\n')));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The input that the tutor's line reader gives back as exactly `line`.
inline std::string typedInput(const std::string& line) {
  return line + (!line.empty() && line.back() == '\r' ? "\r\n" : "\n");
}

// What the tutor makes of a typed line (its byte-order mark already dropped): the prompt
// row shows `shown` after the prompt; the parser and the echo get `parsed`; a line of
// spaces is `passedOver`, served with nothing but the next prompt.
struct PreparedLine {
  std::string shown;
  std::string parsed;
  bool passedOver;
};

inline PreparedLine prepareLine(std::string line) {
  tutor::foldTypedLine(line);
  PreparedLine prepared{line, line, !line.empty() && screen::isBlankLine(line)};
  tutor::dropSpaces(prepared.parsed);
  return prepared;
}

inline bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

inline bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A character that may stand in a cell: no control character, nothing that changes how a
// terminal draws what follows or that cannot be seen (the whole of screen::isHiddenCharacter's
// categories, from the screen's generated table), no invalid byte.
inline bool printable(char32_t code) {
  return code >= 0x20 && !screen::isHiddenCharacter(code) && code <= 0x10FFFF &&
         !(code >= 0xD800 && code <= 0xDFFF);
}

// Cells, colours, wide characters and zero-width marks of one row.
inline std::string rowFault(const screen::Row& row) {
  if (row.extent() < 0 || row.extent() > screen::kColumns) return "extent outside the row";
  for (int c = 0; c < screen::kColumns; ++c) {
    const screen::Cell cell = row.cell(c);
    const auto at = [c] { return " in column " + std::to_string(c); };
    if (cell.colour != screen::NORMAL_COLOUR && cell.colour != screen::HIGHLIGHT_COLOUR) {
      return "colour " + std::to_string(cell.colour) + at();
    }
    if (cell.code == screen::kContinuation) {
      if (c == 0 || row.code(c - 1) == screen::kContinuation ||
          screen::charWidth(row.code(c - 1)) != 2) {
        return "second half of a wide character without its first" + at();
      }
      continue;
    }
    if (!printable(cell.code)) return "control character or invalid code" + at();
    const int width = screen::charWidth(cell.code);
    if (width == 0) return "zero-width character in a cell of its own" + at();
    if (width == 2 && (c + 1 >= screen::kColumns || row.code(c + 1) != screen::kContinuation)) {
      return "wide character without its second half" + at();
    }
  }
  for (const auto& [column, mark] : row.marks()) {
    if (column < 0 || column >= screen::kColumns) return "mark outside the row";
    if (!printable(mark) || screen::charWidth(mark) != 0) return "mark that takes a column";
  }
  // The row's text is encoded a run at a time; it must say what the cells say.
  std::string glyphs;
  for (int c = 0; c < row.extent(); ++c) row.appendGlyph(glyphs, c);
  if (row.text() != glyphs) return "row text differs from its cells";
  return "";
}

// The rows as each host writes them, the pipe's text, the terminal's coloured rows and the
// page's cells: valid UTF-8 without a hidden character (screen::isHiddenCharacter: DEL, C1
// controls and every character of the categories Cf, Zl, Zp, Mn and Me).
inline std::string outputFault(const std::vector<screen::Row>& rows) {
  screen::StringOutput pipe;
  screen::PipeWriter writer(pipe);
  writer.writeRows(rows);
  writer.flush();
  std::string coloured;
  std::string cells;
  for (const screen::Row& row : rows) {
    screen::appendColoured(coloured, row, row.extent(), 0, 0);
    screen::appendCells(cells, row, row.extent());
  }
  const std::pair<const char*, const std::string*> kStreams[] = {
      {"pipe", &pipe.text}, {"terminal", &coloured}, {"page", &cells}};
  for (const auto& [name, bytes] : kStreams) {
    for (size_t i = 0; i < bytes->size();) {
      const screen::Decoded d = screen::decodeAt(*bytes, i);
      if (d.code == screen::kInvalidByte) return std::string(name) + " output: not UTF-8";
      if (screen::isHiddenCharacter(d.code)) {
        return std::string(name) + " output holds " + screen::visibleText(d.code);
      }
      i += d.length;
    }
  }
  return "";
}

// Rows that the prompt and `line` take at the start of a row.
inline int promptRows(const std::string& line) {
  std::istringstream none;
  terminal::StreamReader reader(none);
  screen::MemoryWriter writer;
  screen::Console scratch(writer, reader);
  scratch.write(kPrompt);
  scratch.write(line);
  scratch.endLine();
  scratch.endProgram();
  return static_cast<int>(writer.rows.size());
}

// The session of a fresh tutor that read `line` and then the end of input: its rows as
// written out, and the colour in force at the end. `accepted` tells whether the screen
// shows the line solved rather than rejected.
inline std::string sessionFault(const PreparedLine& line, const std::vector<screen::Row>& rows,
                                int finalColour, bool& accepted) {
  accepted = false;
  if (std::string fault = outputFault(rows); !fault.empty()) return fault;
  // The rows above the first prompt are finished before the line is read.
  for (size_t r = kPromptRow; r < rows.size(); ++r) {
    const std::string fault = rowFault(rows[r]);
    if (!fault.empty()) return "row " + std::to_string(r) + ": " + fault;
  }
  if (finalColour != screen::NORMAL_COLOUR) return "colour not normal at the end";
  const int last = static_cast<int>(rows.size()) - 1;
  std::vector<std::string> texts(rows.size());
  for (size_t r = kPromptRow; r < rows.size(); ++r) {
    texts[r] = screen::plainText(rows[r]);
    if (screen::textWidth(texts[r]) > screen::kColumns) {
      return "row " + std::to_string(r) + " wider than 80 columns";
    }
  }
  const auto text = [&](int r) -> const std::string& { return texts[r]; };
  const std::string prompt(kPrompt.substr(0, kPrompt.size() - 1));
  const std::string separator(79, '-');
  if (last < kPromptRow || !startsWith(text(kPromptRow), prompt)) return "no first prompt";
  if (line.parsed.empty() && !line.passedOver) {
    return last == kPromptRow ? "" : "rows after an empty line";
  }
  if (!endsWith(text(last), prompt)) return "the last row is not the second prompt";
  const int first = kPromptRow + promptRows(line.shown);
  if (line.passedOver) return first == last ? "" : "rows after a line of spaces";
  if (first > last) return "the typed line ran into the second prompt";
  for (int r = first; r <= last; ++r) {
    const std::string t = text(r);
    if (t.find("INF") != std::string::npos || t.find("NAN") != std::string::npos) {
      return "row " + std::to_string(r) + " shows a number that is not finite";
    }
  }
  if (startsWith(text(first), "error ")) {
    for (int r = first; r < last; ++r) {
      if (!startsWith(text(r), "error ")) return "row " + std::to_string(r) + " among errors";
    }
    // Every error line ends its row: the prompt stands on a row of its own.
    if (text(last) != prompt) return "the second prompt follows something other than an error";
    return "";
  }
  accepted = true;
  if (text(first) != separator) return "neither an error nor a separator after the line";
  if (first + 4 > last) return "too few rows for an accepted line";
  const std::string echo = std::string(kHeading) + std::string(16, ' ') + line.parsed[0];
  if (!startsWith(text(first + 1), echo)) return "no echo after the separator";
  if (text(last - 2) != separator || !text(last - 1).empty() || text(last) != prompt) {
    return "no closing separator and empty row before the second prompt";
  }
  for (int r = first + 1; r < last - 2; ++r) {
    if (text(r) == separator) return "a separator inside the solution";
  }
  return "";
}

// An accepted line has one "=", outside the parentheses, and groups of one level only,
// each holding a term; its numbers have at most one point and a digit; each sign is
// followed by a term; "*" stands between a number and the "x", group or number (outside
// groups) it multiplies; and it holds no blank.
inline std::string acceptedLineFault(const std::string& line) {
  int equals = 0;
  bool open = false;
  const auto number = [](char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; };
  for (size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (ch == '=' && (open || ++equals > 1)) return "an accepted line with a misplaced =";
    if (ch == '(' && std::exchange(open, true)) return "an accepted line with nested groups";
    if (ch == ')') open = false;
    if (ch == ' ') return "an accepted line with a blank";
    if (number(ch) && (i == 0 || !number(line[i - 1]))) {
      size_t end = i;
      while (end < line.size() && number(line[end])) ++end;
      const std::string_view run = std::string_view(line).substr(i, end - i);
      if (run == "." || std::count(run.begin(), run.end(), '.') > 1) {
        return "an accepted line with a malformed number";
      }
    }
    if (ch == '+' || ch == '-') {
      size_t after = i + 1;
      while (after < line.size() && (line[after] == '+' || line[after] == '-')) ++after;
      if (after == line.size() || std::string_view("=)/").find(line[after]) != std::string::npos) {
        return "an accepted line with a sign before no term";
      }
    }
    if (ch == '(') {
      size_t after = i + 1;
      while (after < line.size() && (line[after] == '+' || line[after] == '-')) ++after;
      if (after < line.size() && line[after] == ')') return "an accepted line with an empty group";
    }
    // Before a number, outside groups only: a product such as 3*2 or 2*3x.
    const bool beforeNumber = number(next) && !open;
    if (ch == '*' && (i == 0 || !number(line[i - 1]) ||
                      (std::string_view("xX(").find(next) == std::string::npos && !beforeNumber))) {
      return "an accepted line with a misplaced *";
    }
  }
  return equals == 1 ? "" : "an accepted line without =";
}

// The table after an accepted line: every row in use well formed, the rows past it empty.
inline std::string tableFault(const model::TermTable& t) {
  const int n = t.termCount;
  if (n < 2 || n > model::TermTable::kRows) return "termCount " + std::to_string(n);
  int left = 0;
  int xTerms = 0;
  for (int r = 0; r < model::TermTable::kRows; ++r) {
    const auto at = [r] { return " in row " + std::to_string(r); };
    const model::Term& term = t.at(r);
    if (r >= n) {
      if (!(term == model::Term())) return "a cell set past the terms" + at();
      continue;
    }
    if (term.side != model::Side::kLeft && term.side != model::Side::kRight) {
      return "side neither left nor right" + at();
    }
    if (term.den.sign() < 0 || term.groupDen.sign() < 0) return "negative divisor" + at();
    const int pos = term.groupPos;
    if (pos < 0) return "groupPos not a count" + at();
    if (r > 0 && term.side < t.at(r - 1).side) return "a left term after a right one" + at();
    if (pos > 1) {
      const model::Term& before = r == 0 ? term : t.at(r - 1);
      if (r == 0 || before.groupPos != pos - 1 || before.factor != term.factor ||
          before.groupDen != term.groupDen) {
        return "a group that is not one run" + at();
      }
    }
    if (term.side == model::Side::kLeft) ++left;
    if (term.isX) ++xTerms;
  }
  if (left == 0 || left == n || xTerms == 0) return "a side or the x term missing";
  return "";
}

// `line` through the parser and then the five steps, in the main loop's order, on `c`
// (a fresh console): the parser must stay silent on an accepted line and leave a well
// formed table; no routine may throw anything but an overflow, and every step returns
// in the normal colour. `accepted` tells whether the parser accepted the line.
inline std::string pipelineFault(screen::Console& c, const std::string& line, bool& accepted) {
  accepted = false;
  std::optional<model::TermTable> parsed;
  try {
    parsed = tutor::parseEquation(c, line);
  } catch (const std::exception& e) {
    return std::string("the parser threw: ") + e.what();
  }
  if (!parsed) return "";
  accepted = true;
  if (c.cursorRow() != 0 || c.cursorColumn() != 0 || c.windowRow(0).used()) {
    return "the parser wrote on an accepted line";
  }
  model::TermTable& t = *parsed;
  std::string fault = acceptedLineFault(line);
  if (fault.empty()) fault = tableFault(t);
  if (!fault.empty()) return fault;
  steps::Totals totals{};
  const struct {
    const char* name;
    std::function<void()> run;
  } kSteps[] = {
      {"parenthesisStep", [&] { steps::parenthesisStep(c, t); }},
      {"denominatorStep", [&] { steps::denominatorStep(c, t); }},
      {"transposeStep", [&] { steps::transposeStep(c, t); }},
      {"totalsStep", [&] { totals = steps::totalsStep(c, t); }},
      {"solveStep", [&] { steps::solveStep(c, totals); }},
  };
  for (const auto& step : kSteps) {
    try {
      step.run();
    } catch (const number::OverflowError&) {
      return "";
    } catch (const std::exception& e) {
      return std::string(step.name) + " threw: " + e.what();
    }
    if (c.colour() != screen::NORMAL_COLOUR) return std::string(step.name) + " left red on";
  }
  return "";
}

}  // namespace fuzzing
