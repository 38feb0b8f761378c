// The sheet's HTML: each character of the tutor's rows in a box of its own on a fixed grid,
// so that the columns hold in print whatever fonts the printing machine has.
#include "sheet/sheet.h"

#include <cstddef>
#include <span>
#include <stdexcept>

#include "number/fraction_text.h"
#include "problems/problems.h"
#include "render/render.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "screen/text.h"
#include "steps/step_table.h"
#include "steps/steps.h"
#include "tutor/tutor.h"

namespace sheet {

namespace {

// The style of the printed sheet: A4, black on white, changes in red. One cell of the
// tutor's 80 columns is 2.2 mm, so a row fills the 182 mm between the margins.
constexpr std::string_view kStyle = R"(@page { size: A4; margin: 14mm; }
* { box-sizing: border-box; }
html { background: #fff; color: #000; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 0; font-family: "Noto Sans CJK JP", "Noto Sans JP", "Hiragino Kaku Gothic ProN", "Yu Gothic", Meiryo, sans-serif; font-size: 11pt; }
@media screen { body { width: 182mm; margin: 8mm auto; } }
header { display: flex; align-items: flex-end; gap: 6mm; border-bottom: 0.4mm solid #000; padding-bottom: 2mm; margin-bottom: 3mm; }
h1 { font-size: 20pt; margin: 0; }
h2 { font-size: 15pt; margin: 0 0 3mm; }
.level { margin: 0; flex: 1; font-size: 12pt; }
.fields { margin: 0; display: flex; align-items: flex-end; gap: 2mm; }
.fields .line { display: inline-block; width: 45mm; height: 7mm; border-bottom: 0.3mm solid #000; }
.fields .line.score { width: 20mm; }
.pair { display: flex; height: 46mm; break-inside: avoid; }
.problem { flex: 1 1 0; min-width: 0; padding: 1mm 2mm; font-size: 13pt; overflow-wrap: anywhere; }
.no { margin: 0 3mm 0 0; font-weight: bold; }
footer { margin-top: 2mm; font-size: 8pt; color: #444; }
.solutions { break-before: page; }
.solution { break-inside: avoid; margin-bottom: 3mm; }
.solution > .no { margin: 0 0 1mm; }
.keys { display: flex; flex-wrap: wrap; }
.key { width: 50%; break-inside: avoid; padding: 1mm 0 2mm; }
.key.full { width: 100%; }
.key .eq { margin-left: 1mm; }
.grid { --cell: 2.2mm; font-family: "Noto Sans Mono CJK JP", "Noto Sans Mono", "DejaVu Sans Mono", monospace; font-size: 3.6mm; line-height: 4.4mm; font-kerning: none; font-variant-ligatures: none; font-feature-settings: normal; }
.grid > div { height: 4.4mm; white-space: pre; }
.grid i { display: inline-flex; justify-content: center; width: var(--cell); font-style: normal; vertical-align: top; }
.grid i.w { width: calc(2 * var(--cell)); }
.grid i.b { display: inline-block; width: calc(var(--n) * var(--cell)); }
.grid .r { color: #d00000; }
)";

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

// A typed line as the tutor's echo shows it (control characters and invalid bytes made
// visible), escaped for HTML.
std::string shownEquation(std::string_view line) {
  std::string shown;
  tutor::forEachEchoPart(line, [&shown](std::string_view part) {
    for (size_t pos = 0; pos < part.size();) {
      const screen::Decoded d = screen::decodeAt(part, pos);
      pos += d.length;
      shown += screen::visibleText(d.code);
    }
  });
  std::string out;
  appendEscaped(out, shown);
  return out;
}

// One equation as the tutor serves it: its rows between the separators (the echo and the
// steps, the denominators cleared by their least common multiple, as textbooks do) or the
// parser's error lines, and what they came to.
struct Solution {
  std::vector<screen::Row> rows;
  tutor::Served served;
};

// The rows a console wrote, without the blank ones at either end.
std::vector<screen::Row> trimmed(std::vector<screen::Row> rows) {
  while (!rows.empty() && rows.back().visibleWidth() == 0) rows.pop_back();
  size_t first = 0;
  while (first < rows.size() && rows[first].visibleWidth() == 0) ++first;
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(first));
  return rows;
}

Solution solve(std::string_view line) {
  screen::MemoryWriter writer;
  screen::NoLines reader;  // the sheet hands the tutor each equation itself
  screen::Console console(writer, reader);
  Solution solution;
  solution.served = tutor::serveEquation(console, line, steps::Multiple::kLeast);
  console.endProgram();
  const std::string separator(79, '-');
  for (const screen::Row& row : writer.rows) {
    if (screen::plainText(row) != separator) solution.rows.push_back(row);
  }
  solution.rows = trimmed(std::move(solution.rows));
  return solution;
}

// The error lines among `rows`: the parser's, or the one that ends a solution.
std::vector<screen::Row> errorRows(const std::vector<screen::Row>& rows) {
  std::vector<screen::Row> errors;
  for (const screen::Row& row : rows) {
    if (screen::plainText(row).starts_with("error ")) errors.push_back(row);
  }
  return errors;
}

// The answer key's entry for one equation: its rows on the grid and its line of text,
// formed from the tutor's exact answer, or its error lines where the tutor gives none.
struct KeyEntry {
  std::vector<screen::Row> rows;
  std::string text;
  bool answered = false;
};

// The answer written as the tutor writes it (a stacked fraction over three rows), in the
// normal colour: the key marks no change.
std::vector<screen::Row> answerRows(const steps::Answer& answer) {
  using Kind = steps::Answer::Kind;
  screen::MemoryWriter writer;
  screen::NoLines reader;
  screen::Console console(writer, reader);
  // Each verdict written as its literal, as the solve step writes them.
  if (answer.kind == Kind::kEveryX) {
    console.write(steps::kEveryXVerdict);
    console.endLine();
  } else if (answer.kind == Kind::kNoSolution) {
    console.write(steps::kNoSolutionVerdict);
    console.endLine();
  } else {
    console.endLine();  // the row of a stacked fraction's numerator
    steps::writeAnswer(console, answer, screen::NORMAL_COLOUR);
  }
  console.endProgram();
  return trimmed(std::move(writer.rows));
}

// The answer on one line: "ｘ = 3", "ｘ = -4/3", "ｘ = 約 12180271", "不能", "不定".
std::string answerText(const steps::Answer& answer) {
  using Kind = steps::Answer::Kind;
  const auto textOf = [](const screen::CellRun& run) { return std::string(run.text); };
  if (answer.kind == Kind::kNoSolution) return textOf(steps::kNoSolutionVerdict);
  if (answer.kind == Kind::kEveryX) return textOf(steps::kEveryXVerdict);
  std::string text = textOf(steps::kAnswerLabel);
  if (answer.kind == Kind::kFraction) return text + number::fractionText(answer.fraction);
  if (answer.kind == Kind::kApproximation) {
    return text + "約 " + std::string(render::NumberText(answer.about).view());
  }
  return text + std::string(render::NumberText(answer.number).view());
}

KeyEntry keyEntry(const Solution& solution) {
  KeyEntry entry;
  if (solution.served.kind == tutor::Served::Kind::kSolved) {
    const steps::Answer answer = steps::answerOf(solution.served.totals);
    entry.rows = answerRows(answer);
    entry.text = answerText(answer);
    entry.answered = true;
    return entry;
  }
  entry.rows = errorRows(solution.rows);
  for (const screen::Row& row : entry.rows) {
    if (!entry.text.empty()) entry.text += "　";
    entry.text += screen::plainText(row);
  }
  return entry;
}

// One row on the grid: a box per character, one per run of blanks.
void appendRow(std::string& out, const screen::Row& row) {
  out += "<div>";
  const int width = row.visibleWidth();
  int blanks = 0;
  for (int c = 0; c < width; ++c) {
    const char32_t code = row.code(c);
    if (code == screen::kContinuation) continue;
    if (code == screen::kBlank && row.marks().empty()) {
      ++blanks;
      continue;
    }
    if (blanks > 0) {
      out += "<i class=\"b\" style=\"--n:" + std::to_string(blanks) + "\"></i>";
      blanks = 0;
    }
    const bool wide = screen::charWidth(code) == 2;
    const bool red = row.colour(c) == screen::HIGHLIGHT_COLOUR;
    out +=
        wide ? (red ? "<i class=\"w r\">" : "<i class=\"w\">") : (red ? "<i class=\"r\">" : "<i>");
    appendEscaped(out, row.glyph(c));
    out += "</i>";
  }
  out += "</div>\n";
}

void appendGrid(std::string& out, std::span<const screen::Row> rows) {
  out += "<div class=\"grid\">\n";
  for (const screen::Row& row : rows) appendRow(out, row);
  out += "</div>\n";
}

std::string number(int n) {
  std::string text = "(";
  text += std::to_string(n);
  text += ')';
  return text;
}

void appendFooter(std::string& out, const SheetOptions& o) {
  out += "<footer>";
  if (o.own.empty()) {
    out += "シード " + std::to_string(o.seed) + "　ichiji --sheet --level " +
           std::to_string(o.level) + " --count " + std::to_string(o.count) + " --seed " +
           std::to_string(o.seed) + (o.answersOnly ? " --answers-only" : "") +
           "　index.html#sheet=level" + std::to_string(o.level) +
           "&amp;count=" + std::to_string(o.count) + "&amp;seed=" + std::to_string(o.seed) +
           (o.answersOnly ? "&amp;answers" : "");
  } else {
    out += "ichiji --sheet";
  }
  out += "</footer>\n";
}

void checkValid(const SheetOptions& o) {
  if (!valid(o)) throw std::invalid_argument("sheet: options out of range");
}

}  // namespace

bool valid(const SheetOptions& o) {
  return o.level >= problems::kMinLevel && o.level <= problems::kMaxLevel && o.count >= kMinCount &&
         o.count <= kMaxCount && o.seed >= 0 && o.seed <= kMaxSeed;
}

std::vector<std::string> sheetProblems(const SheetOptions& o) {
  checkValid(o);
  if (!o.own.empty()) return o.own;
  problems::Draw draw(static_cast<uint64_t>(o.seed));
  std::vector<std::string> out;
  for (int i = 0; i < o.count; ++i) out.push_back(problems::makeProblem(draw, o.level));
  return out;
}

std::string sheetText(const SheetOptions& o) {
  std::string out;
  const std::vector<std::string> problems = sheetProblems(o);
  for (size_t k = 0; k < problems.size(); ++k) {
    if (!o.answersOnly) {
      out += problems[k] + "\n";
      continue;
    }
    out += number(static_cast<int>(k + 1)) + " " + keyEntry(solve(problems[k])).text + "\n";
  }
  return out;
}

std::vector<std::string> refusal(std::string_view line) {
  const Solution solution = solve(line);
  if (solution.served.kind == tutor::Served::Kind::kSolved &&
      steps::answerOf(solution.served.totals).kind != steps::Answer::Kind::kApproximation) {
    return {};
  }
  std::vector<std::string> lines;
  for (const screen::Row& row : errorRows(solution.rows)) lines.push_back(screen::plainText(row));
  return lines;
}

namespace {

// The problems two to a line, each with its number.
void appendProblemPairs(std::string& out, const std::vector<std::string>& problems) {
  for (size_t i = 0; i < problems.size(); i += 2) {
    out += "<div class=\"pair\">";
    for (size_t k = i; k < i + 2; ++k) {
      out += "<div class=\"problem\">";
      if (k < problems.size()) {
        out += "<span class=\"no\">" + number(static_cast<int>(k + 1)) + "</span>";
        out += "<span class=\"eq\">" + shownEquation(problems[k]) + "</span>";
      }
      out += "</div>";
    }
    out += "</div>\n";
  }
}

// The answer key's entry of the problem numbered `no`: the problem, then the answer on the
// grid (the error lines, across the whole width, of a problem the tutor does not answer).
void appendAnswerKey(std::string& out, const KeyEntry& entry, const std::string& no,
                     const std::string& problem) {
  out += entry.answered ? "<div class=\"key\">" : "<div class=\"key full\">";
  out += "<span class=\"no\">" + no + "</span><span class=\"eq\">" + shownEquation(problem) +
         "</span>\n";
  appendGrid(out, entry.rows);
  out += "</div>\n";
}

}  // namespace

std::string sheetHtml(const SheetOptions& o) {
  const std::vector<std::string> problems = sheetProblems(o);
  const std::string levelText = o.own.empty() ? std::string(problems::levelName(o.level)) : "";
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>一次方程式";
  if (!levelText.empty()) out += "　" + levelText;
  out += "</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<section class=\"problems\">\n<header><h1>一次方程式</h1>";
  out += "<p class=\"level\">" + levelText + "</p>";
  out +=
      "<p class=\"fields\"><span>名前</span><span class=\"line\"></span><span>得点</span>"
      "<span class=\"line score\"></span></p></header>\n";
  appendProblemPairs(out, problems);
  appendFooter(out, o);
  out += "</section>\n<section class=\"solutions\">\n<h2>";
  out += o.answersOnly ? "解答" : "解答と解き方";
  if (!levelText.empty()) out += "　" + levelText;
  out += "</h2>\n";
  if (o.answersOnly) out += "<div class=\"keys\">\n";
  for (size_t k = 0; k < problems.size(); ++k) {
    const Solution solution = solve(problems[k]);
    const std::string no = number(static_cast<int>(k + 1));
    if (!o.answersOnly) {
      out += "<div class=\"solution\"><p class=\"no\">" + no + "</p>\n";
      appendGrid(out, solution.rows);
      out += "</div>\n";
      continue;
    }
    appendAnswerKey(out, keyEntry(solution), no, problems[k]);
  }
  if (o.answersOnly) out += "</div>\n";
  appendFooter(out, o);
  out += "</section>\n</body>\n</html>\n";
  return out;
}

}  // namespace sheet
