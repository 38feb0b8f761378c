// The sheet's HTML: each character of the tutor's rows in a box of its own on a fixed grid,
// so that the columns hold in print whatever fonts the printing machine has.
#include "sheet/sheet.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>

#include "number/fraction_text.h"
#include "problems/problems.h"
#include "render/render.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "screen/text.h"
#include "sheet/sheet_grid.h"
#include "steps/step_table.h"
#include "steps/steps.h"
#include "tutor/tutor.h"

namespace sheet {

namespace {

// The style of the printed sheet: A4, black on white, changes in red and underlined (the
// underline 0.3 mm at the foot of the row, below the glyphs). One cell of the
// tutor's 80 columns is 2.2 mm, so a row fills the 182 mm between the margins.
constexpr std::string_view kStyle = R"(@page { size: A4; margin: 14mm; }
* { box-sizing: border-box; }
html { background: #fff; color: #000; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 0; font-family: "Noto Sans CJK JP", "Noto Sans JP", "Hiragino Kaku Gothic ProN", "Yu Gothic", Meiryo, sans-serif; font-size: 11pt; }
@media screen { body { width: 182mm; margin: 8mm auto; } }
header { border-bottom: 0.4mm solid #000; padding-bottom: 2mm; margin-bottom: 3mm; }
.heading { display: flex; align-items: baseline; gap: 6mm; margin-bottom: 3mm; }
h1 { font-size: 20pt; margin: 0; }
h2 { font-size: 15pt; margin: 0 0 3mm; }
.level { margin: 0; flex: 1; font-size: 12pt; }
.fields { margin: 0; display: flex; align-items: flex-end; font-size: 12pt; white-space: nowrap; }
.fields .line, .fields .blank { display: inline-block; width: calc(var(--w) * 7mm); height: 6mm; flex: none; }
.line { border-bottom: 0.3mm solid #000; }
.fields .line.name { flex: 1; width: auto; min-width: 30mm; }
.pair { display: flex; height: 46mm; break-inside: avoid; }
.problem { flex: 1 1 0; min-width: 0; padding: 1mm 2mm; font-size: 13pt; overflow-wrap: anywhere; position: relative; }
.answer { position: absolute; right: 4mm; bottom: 6mm; margin: 0; display: flex; align-items: flex-end; gap: 1.5mm; }
.answer .line { display: inline-block; width: 30mm; height: 7mm; }
section + section { break-before: page; }
.no { margin: 0 3mm 0 0; font-weight: bold; }
footer { margin-top: 2mm; font-size: 8pt; color: #444; }
.solution { break-inside: avoid; margin-bottom: 3mm; }
.solution > .no { margin: 0 0 1mm; }
.legend { margin: 0 0 3mm; font-size: 10pt; }
.keys { display: flex; flex-wrap: wrap; }
.key { width: 50%; break-inside: avoid; padding: 1mm 0 2mm; }
.key.full { width: 100%; }
.key .eq { margin-left: 1mm; }
.grid { --cell: 2.2mm; font-family: "Noto Sans Mono CJK JP", "Noto Sans Mono", "DejaVu Sans Mono", monospace; font-size: 3.6mm; line-height: 4.4mm; font-kerning: none; font-variant-ligatures: none; font-feature-settings: normal; }
.grid > div { height: 4.4mm; white-space: pre; }
.grid i { display: inline-flex; justify-content: center; width: var(--cell); height: 4.4mm; line-height: 3.6mm; font-style: normal; vertical-align: top; }
.grid i.w { width: calc(2 * var(--cell)); }
.grid i.b { display: inline-block; width: calc(var(--n) * var(--cell)); }
.grid .r { color: #d00000; }
.grid i.u { background: linear-gradient(#d00000, #d00000) left bottom / 100% 0.3mm no-repeat; }
)";

// Text as the tutor shows it: control characters and invalid bytes made visible.
std::string visible(std::string_view text) {
  std::string shown;
  for (size_t pos = 0; pos < text.size();) {
    const screen::Decoded d = screen::decodeAt(text, pos);
    pos += d.length;
    shown += screen::visibleText(d.code);
  }
  return shown;
}

// Text as the tutor shows it, escaped for HTML.
std::string shownText(std::string_view text) {
  std::string out;
  appendEscaped(out, visible(text));
  return out;
}

// A typed line as the tutor's echo shows it, escaped for HTML.
std::string shownEquation(std::string_view line) {
  std::string shown;
  tutor::forEachEchoPart(line, [&shown](std::string_view part) { shown += visible(part); });
  return shownText(shown);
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

std::string number(int n) {
  std::string text = "(";
  text += std::to_string(n);
  text += ')';
  return text;
}

// The link's part that names the print: the key's "&answers", as the page's links write it.
std::string_view linkPart(Print print) {
  switch (print) {
    case Print::kKey:
      return "&amp;answers";
    case Print::kSolutions:
      return "&amp;solutions";
    case Print::kAll:
      return "&amp;all";
    default:
      return "";
  }
}

// The footer of the key's and the solutions' pages: the seed, the command and the page's link
// that make the same sheet again.
void appendFooter(std::string& out, const SheetOptions& o) {
  std::string print;
  if (o.print != Print::kProblems) {
    print = " --print " + std::string(kPrintNames[static_cast<size_t>(o.print)]);
  }
  out += "<footer>";
  if (o.own.empty()) {
    out += "シード " + std::to_string(o.seed) + "　ichiji --sheet --level " +
           std::to_string(o.level) + " --count " + std::to_string(o.count) + " --seed " +
           std::to_string(o.seed) + print + "　index.html#sheet=level" + std::to_string(o.level) +
           "&amp;count=" + std::to_string(o.count) + "&amp;seed=" + std::to_string(o.seed) +
           std::string(linkPart(o.print));
  } else {
    out += "ichiji --sheet" + print;
  }
  out += "</footer>\n";
}

void checkValid(const SheetOptions& o) {
  if (!valid(o)) throw std::invalid_argument("sheet: options out of range");
}

}  // namespace

int characterCount(std::string_view text) {
  int count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) pos += screen::decodeAt(text, pos).length;
  return count;
}

bool valid(const SheetOptions& o) {
  return characterCount(o.title) <= kMaxTitleCharacters && o.level >= problems::kMinLevel &&
         o.level <= problems::kMaxLevel && o.count >= kMinCount && o.count <= kMaxCount &&
         o.seed >= 0 && o.seed <= kMaxSeed;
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
    if (o.print != Print::kKey) {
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

// How many problems a page of problems holds: five lines of two, under the header.
constexpr size_t kProblemsPerPage = 10;

// A line to write on, `units` of 7 mm long ("name": as long as the row leaves).
std::string writingLine(int units) {
  return "<span class=\"line\" style=\"--w:" + std::to_string(units) + "\"></span>";
}

// The header of every page of problems: the heading, the level's name or the teacher's
// title, then the lines for the student's year, class, number, name, the date and the score
// out of the number of problems.
void appendProblemsHeader(std::string& out, const std::string& heading, size_t count) {
  out += "<header><div class=\"heading\"><h1>一次方程式</h1><p class=\"level\">" + heading +
         "</p></div>\n<p class=\"fields\">";
  out += writingLine(1) + "年" + writingLine(2) + "組" + writingLine(2) + "番　名前";
  out += "<span class=\"line name\"></span>　";
  out += writingLine(1) + "月" + writingLine(1) + "日　得点";
  out += "<span class=\"blank\" style=\"--w:2\"></span>／" + std::to_string(count);
  out += "</p></header>\n";
}

// Whether the tutor's answer to a problem is a number, written after "ｘ =".
bool answeredByNumber(const Solution& solution) {
  if (solution.served.kind != tutor::Served::Kind::kSolved) return false;
  const steps::Answer::Kind kind = steps::answerOf(solution.served.totals).kind;
  return kind != steps::Answer::Kind::kNoSolution && kind != steps::Answer::Kind::kEveryX;
}

// The problems from `first`, two to a line, each with its number and a line for its
// answer: "ｘ =", or "答え" for one whose answer is not a number.
void appendProblemPairs(std::string& out, const std::vector<std::string>& problems,
                        const std::vector<Solution>& solutions, size_t first, size_t end) {
  for (size_t i = first; i < end; i += 2) {
    out += "<div class=\"pair\">";
    for (size_t k = i; k < i + 2; ++k) {
      out += "<div class=\"problem\">";
      if (k < end) {
        out += "<span class=\"no\">" + number(static_cast<int>(k + 1)) + "</span>";
        out += "<span class=\"eq\">" + shownEquation(problems[k]) + "</span>";
        out += answeredByNumber(solutions[k]) ? "<p class=\"answer\">ｘ ="
                                              : "<p class=\"answer\">答え";
        out += "<span class=\"line\"></span></p>";
      }
      out += "</div>";
    }
    out += "</div>\n";
  }
}

// The students' pages of problems, each under the header; no footer, for nothing on them
// may make the key or the solutions.
void appendProblemPages(std::string& out, const std::string& heading,
                        const std::vector<std::string>& problems,
                        const std::vector<Solution>& solutions) {
  for (size_t first = 0; first < problems.size(); first += kProblemsPerPage) {
    const size_t end = std::min(problems.size(), first + kProblemsPerPage);
    out += "<section class=\"problems\">\n";
    appendProblemsHeader(out, heading, problems.size());
    appendProblemPairs(out, problems, solutions, first, end);
    out += "</section>\n";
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

// The heading of the key's or the solutions' pages: `name`, then the sheet's heading.
void appendPartHeading(std::string& out, std::string_view name, const std::string& heading) {
  out += "<h2>";
  out += name;
  if (!heading.empty()) out += "　" + heading;
  out += "</h2>\n";
}

// The answer key: each problem with its answer, two to a line, then the footer.
void appendKey(std::string& out, const SheetOptions& o, const std::string& heading,
               const std::vector<std::string>& problems, const std::vector<Solution>& solutions) {
  out += "<section class=\"answers\">\n";
  appendPartHeading(out, "解答", heading);
  out += "<div class=\"keys\">\n";
  for (size_t k = 0; k < problems.size(); ++k) {
    appendAnswerKey(out, keyEntry(solutions[k]), number(static_cast<int>(k + 1)), problems[k]);
  }
  out += "</div>\n";
  appendFooter(out, o);
  out += "</section>\n";
}

// The worked solutions, each its problem's rows from the echo on, under their heading and
// the legend of the marks, then the footer.
void appendSolutions(std::string& out, const SheetOptions& o, const std::string& heading,
                     const std::vector<Solution>& solutions) {
  out += "<section class=\"solutions\">\n";
  appendPartHeading(out, "解答と解き方", heading);
  out += "<p class=\"legend\">赤字と下線は、前の式から変わったところ</p>\n";
  for (size_t k = 0; k < solutions.size(); ++k) {
    out += "<div class=\"solution\"><p class=\"no\">" + number(static_cast<int>(k + 1)) + "</p>\n";
    appendGrid(out, solutions[k].rows);
    out += "</div>\n";
  }
  appendFooter(out, o);
  out += "</section>\n";
}

// The teacher's title as the tutor shows a typed line, escaped; else the level's name, or
// nothing for a teacher's own equations.
std::string headingOf(const SheetOptions& o) {
  if (!o.title.empty()) return shownText(o.title);
  return o.own.empty() ? std::string(problems::levelName(o.level)) : "";
}

}  // namespace

std::string sheetHtml(const SheetOptions& o) {
  const std::vector<std::string> problems = sheetProblems(o);
  std::vector<Solution> solutions;
  for (const std::string& problem : problems) solutions.push_back(solve(problem));
  const std::string heading = headingOf(o);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>一次方程式";
  if (!heading.empty()) out += "　" + heading;
  out += "</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n";
  const bool all = o.print == Print::kAll;
  if (all || o.print == Print::kProblems) appendProblemPages(out, heading, problems, solutions);
  if (all || o.print == Print::kKey) appendKey(out, o, heading, problems, solutions);
  if (all || o.print == Print::kSolutions) appendSolutions(out, o, heading, solutions);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace sheet
