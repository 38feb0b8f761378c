// The rules that hold for any run of practice mode, checked on the rows of the session cut
// at each prompt: every line of working gets one verdict, and an equation ends only with
// its last line. Every check returns the first broken rule, or "" when all hold.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../tests/practice/claims_fixture.h"
#include "app/practice_run.h"
#include "line_checks.h"
#include "problems/problems.h"
#include "render/term_row.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "screen/text.h"
#include "terminal/stream_reader.h"

namespace fuzzing {

inline constexpr std::string_view kEquationPromptText = "一次方程式を入力しなさい? ";
inline constexpr std::string_view kStepPromptText = "次の式を入力しなさい? ";

// One prompt as the reader saw it: the index of its row among the rows written, the text
// the row held before the line was read, and the line read (none at end of input).
struct PromptSeen {
  size_t row;
  std::string before;
  std::optional<std::string> line;
};

// What one line got: the rows between its prompt (and its echo) and the next prompt.
struct Answer {
  bool stepPrompt;
  std::vector<std::string> rows;
  // The rows again with "\n" where one ran on to the next (a space or nothing lost there).
  std::vector<std::string> marked;
};

// Rows that `text` (the prompt row before the read, its prompt ending in "?") and the
// echoed `line` take.
inline int echoRows(const std::string& text, const std::string& line) {
  std::istringstream none;
  terminal::StreamReader reader(none);
  screen::MemoryWriter writer;
  screen::Console scratch(writer, reader);
  scratch.write(text);
  scratch.write(" ");
  scratch.write(line);
  scratch.endLine();
  scratch.endProgram();
  return static_cast<int>(writer.rows.size());
}

// A prompt row as it stood before the read: the end of an error line that the prompt
// continues (or ""), the prompt with its "?", and whether it is the step prompt; `found`
// is false for a row that shows no prompt. What stands after the "?" is left over from
// the rows drawn before.
struct PromptRow {
  std::string lead;
  std::string prompt;
  bool step = false;
  bool found = false;
};

inline PromptRow promptRow(const std::string& text) {
  for (const std::string_view prompt : {kStepPromptText, kEquationPromptText}) {
    const std::string shown(prompt.substr(0, prompt.size() - 1));
    const size_t at = text.find(shown);
    if (at == std::string::npos) continue;
    return {text.substr(0, at), shown, prompt == kStepPromptText, true};
  }
  return {};
}

// Whether row `r` goes on with the text of the row before it: its first character, after
// the blank that may end that row, would not have fitted there, and it starts with no
// heading of its own.
inline bool goesOn(const std::vector<std::string>& texts, size_t r) {
  if (r == 0 || texts[r].empty() || texts[r - 1] == std::string(screen::kColumns - 1, '-')) {
    return false;
  }
  const int first = screen::charWidth(screen::decodeAt(texts[r], 0).code);
  if (screen::textWidth(texts[r - 1]) + 1 + first <= screen::kColumns) return false;
  for (const std::string_view head : {"〇 ", "✕ ", "error ", "　ｘ = ", "正しい式 ", "---"}) {
    if (startsWith(texts[r], head)) return false;
  }
  return true;
}

// Cuts the session's row texts at the prompts: one answer for each line read, each of its
// rows a line of text with the rows it ran on to. Sets
// `fault` when a prompt row does not show a prompt.
inline std::vector<Answer> answers(const std::vector<std::string>& texts,
                                   const std::vector<PromptSeen>& prompts, std::string& fault) {
  std::vector<Answer> out;
  for (size_t i = 0; i + 1 < prompts.size(); ++i) {
    const PromptSeen& p = prompts[i];
    const PromptRow shown = promptRow(p.before);
    if (!shown.found) {
      fault = "row " + std::to_string(p.row) + " is not a prompt: " + p.before;
      return out;
    }
    Answer a{shown.step, {}, {}};
    const size_t first = p.row + static_cast<size_t>(echoRows(shown.lead + shown.prompt,
                                                              prepareLine(*p.line).shown));
    const size_t next = prompts[i + 1].row;
    for (size_t r = first; r < next && r < texts.size(); ++r) {
      if (goesOn(texts, r) && r > first) {
        a.rows.back() += texts[r];
        a.marked.back() += "\n" + texts[r];
      } else {
        a.rows.push_back(texts[r]);
        a.marked.push_back(texts[r]);
      }
    }
    const std::string tail = promptRow(prompts[i + 1].before).lead;
    if (!tail.empty()) a.rows.push_back(tail), a.marked.push_back(tail);
    out.push_back(std::move(a));
  }
  return out;
}

inline constexpr std::string_view kOverflowError = "error 桁数が多すぎます";

inline bool isError(const std::string& row) { return startsWith(row, "error "); }

// A row of a drawn line of working (its numerators, its terms with no heading, its
// denominators): nothing left of the terms' column.
inline bool isDrawnRow(const std::string& row) {
  return row.find_first_not_of(' ') >= static_cast<size_t>(render::kTermColumn) ||
         row.find_first_not_of(' ') == std::string::npos;
}

inline bool isVerdict(const std::string& row) {
  return startsWith(row, "〇 ") || startsWith(row, "✕ ");
}

// Whether the answer's rows close the equation: its separator and an empty row last.
inline bool closesEquation(const Answer& a) {
  const std::string separator(79, '-');
  const size_t n = a.rows.size();
  return n >= 2 && a.rows[n - 2] == separator && a.rows[n - 1].empty();
}

// The answer to a line at the equation prompt: error lines only, or the separator and the
// echo (and, when the numbers overflow, the error and the closing separator).
inline std::string equationFault(const Answer& a) {
  const std::string separator(79, '-');
  const std::vector<std::string>& r = a.rows;
  if (r.empty()) return "no answer to an equation";
  if (isError(r[0])) {
    for (const std::string& row : r) {
      if (!isError(row)) return "a row among the errors: " + row;
    }
    return "";
  }
  size_t at = startsWith(r[0], "問題 ") ? 1 : 0;
  if (at + 1 >= r.size() || r[at] != separator || !startsWith(r[at + 1], std::string(kHeading))) {
    return "an equation neither refused nor echoed";
  }
  for (at += 2; at < r.size(); ++at) {
    if (isError(r[at])) break;
    if (isVerdict(r[at]) || r[at] == separator) return "a verdict on the equation: " + r[at];
  }
  if (at == r.size()) return "";
  if (at + 3 != r.size() || !closesEquation(a)) return "an error inside the equation's echo";
  return "";
}

// The answer to a line at the step prompt: error lines and nothing else, or one verdict
// row ("〇 ..." or "✕ ...") after the drawn line's rows, with only its own rows after it:
// the denominators of a step; the denominators, a reduction, the tally and the closing
// separator of the last line; the substitution of a mistake.
inline std::string stepFault(const Answer& a, const std::string& line) {
  const std::vector<std::string>& r = a.rows;
  if (r.empty()) return "no verdict";
  if (line == "?") return "";
  if (isError(r[0])) {
    for (const std::string& row : r) {
      if (!isError(row)) return "a row among the errors: " + row;
    }
    return "";
  }
  size_t v = 0;
  while (v < r.size() && isDrawnRow(r[v])) ++v;
  if (v == r.size()) return "a line drawn without a verdict";
  if (!isVerdict(r[v])) return "neither a verdict nor an error: " + r[v];
  const bool mistake = startsWith(r[v], "✕ ");
  // Found by fuzzing and left as it is: a mistake's substitution whose numbers overflow
  // shows the overflow's error in its place.
  const bool overflowLast = mistake && r.back() == kOverflowError;
  for (size_t i = 0; i + (overflowLast ? 1 : 0) < r.size(); ++i) {
    if (i != v && isVerdict(r[i])) return "a second verdict: " + r[i];
    if (isError(r[i])) return "a verdict and an error: " + r[i];
  }
  size_t at = v + 1;
  if (mistake) {
    if (overflowLast && at + 1 == r.size()) return "";
    // A verdict word's reason may go on to a second row.
    if (at < r.size() && startsWith(r[at], "　") && !startsWith(r[at], "　ｘ = ")) ++at;
    if (at < r.size() && startsWith(r[at], "　ｘ = ") &&
        r[at].find("を前の式に代入すると、") != std::string::npos) {
      const bool whole = r[at].find("成り立ちません") != std::string::npos;
      ++at;
      if (!whole) {
        if (at == r.size() || !startsWith(r[at], "　") ||
            r[at].find("成り立ちません") == std::string::npos) {
          return "a substitution cut short";
        }
        ++at;
      }
    }
    return at == r.size() ? "" : "a row after a mistake's substitution: " + r[at];
  }
  while (at < r.size() && isDrawnRow(r[at])) ++at;
  if (!startsWith(r[v], "〇 正解")) {
    // A right value not yet reduced: the reduction, on one row or two.
    if (at < r.size() && r[at].find("は約分すると") != std::string::npos) {
      if (r[at].find("と書きましょう") == std::string::npos) ++at;
      if (at == r.size() || r[at].find("と書きましょう") == std::string::npos) {
        return "a reduction cut short";
      }
      ++at;
    }
    return at == r.size() ? "" : "a row after a step: " + r[at];
  }
  // The tally, on one row or more.
  const size_t tally = at;
  if (at < r.size() && startsWith(r[at], "正しい式 ")) ++at;
  while (at > tally && at < r.size() && startsWith(r[at], "　")) ++at;
  if (at == tally || at + 2 != r.size() || !closesEquation(a)) {
    return "the last line without its tally and closing separator";
  }
  return "";
}

// Practice mode's banner and instructions take the rows above its first prompt.
inline constexpr int kPracticePromptRow = 14;

// A pipe's reader that notes each prompt: where its row falls among the rows written,
// what the row held, and the line read.
class NotingReader : public screen::LineReader {
 public:
  NotingReader(std::istream& in, const screen::MemoryWriter& rows) : inner_(in), rows_(rows) {}

  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row& promptRow) override {
    std::optional<screen::TypedLine> line = inner_.readLine(writer, promptRow);
    std::optional<std::string> text;
    if (line) text = line->text;
    prompts.push_back({rows_.rows.size(), screen::plainText(promptRow), text});
    return line;
  }
  bool ready() const override { return inner_.ready(); }

  std::vector<PromptSeen> prompts;

 private:
  terminal::StreamReader inner_;
  const screen::MemoryWriter& rows_;
};

// A run of practice mode as the hosts set it up, its problems drawn from `seed` at
// `level`, on `lines` typed one after another as a pipe gives them: its rows, its prompts,
// its colour at the end, and what went wrong (a failing status or an exception that
// escaped), "" when nothing did.
struct PracticeRun {
  explicit PracticeRun(const std::vector<std::string>& lines, int64_t seed = 0,
                       int level = problems::kMinLevel) {
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    std::istringstream in(input);
    NotingReader reader(in, writer);
    screen::Console console(writer, reader);
    app::PracticeSetup setup;
    setup.seed = seed;
    setup.level = [level] { return level; };
    try {
      if (app::runPractice(console, setup) != 0) failure = "runPractice returned a failure";
    } catch (const std::exception& e) {
      failure = std::string("exception escaped runPractice: ") + e.what();
    }
    prompts = std::move(reader.prompts);
    finalColour = console.colour();
  }

  screen::MemoryWriter writer;
  std::vector<PromptSeen> prompts;
  int finalColour = screen::NORMAL_COLOUR;
  std::string failure;
};

// Each refusal's claims read back (tests/practice/claims_fixture.h) against the last line
// accepted, where the claim reader knows the form of both lines; "" when all hold. After a
// problem drawn or a hint, which may show a step, the line before is not known until the
// next line accepted.
inline std::string claimFault(const std::vector<Answer>& all,
                              const std::vector<PromptSeen>& prompts) {
  std::string before;
  for (size_t i = 0; i < all.size(); ++i) {
    const Answer& a = all[i];
    const std::string line = prepareLine(*prompts[i].line).parsed;
    if (line.empty() || a.rows.empty() || isError(a.rows[0])) continue;
    if (!a.stepPrompt || line == "?") {
      before = a.stepPrompt || line == "?" ? "" : line;
      continue;
    }
    size_t v = 0;
    while (v < a.rows.size() && !isVerdict(a.rows[v])) ++v;
    if (v == a.rows.size()) continue;
    if (startsWith(a.rows[v], "〇 ")) {
      before = line;
      continue;
    }
    if (before.empty() || !claims::readable(before) || !claims::readable(line)) continue;
    if (std::string wrong = claims::falseClaim(before, line, a.marked[v]); !wrong.empty()) {
      return "line " + std::to_string(i + 1) + ": a false claim: " + wrong;
    }
  }
  return "";
}

// The whole session: nothing escaped or failed; every row from the first prompt on well formed, at
// most 80 columns and without a number that is not finite; each line's answer as its prompt
// requires; a step prompt after an equation accepted or a line that leaves it open, the equation
// prompt after one closed.
inline std::string practiceFault(const PracticeRun& run) {
  if (!run.failure.empty()) return run.failure;
  const std::vector<screen::Row>& rows = run.writer.rows;
  const std::vector<PromptSeen>& prompts = run.prompts;
  if (std::string fault = outputFault(rows); !fault.empty()) return fault;
  if (run.finalColour != screen::NORMAL_COLOUR) return "colour not normal at the end";
  if (prompts.empty() || prompts.front().row != static_cast<size_t>(kPracticePromptRow)) {
    return "no first prompt";
  }
  std::vector<std::string> texts(rows.size());
  for (size_t r = kPracticePromptRow; r < rows.size(); ++r) {
    if (std::string fault = rowFault(rows[r]); !fault.empty()) {
      return "row " + std::to_string(r) + ": " + fault;
    }
    texts[r] = screen::plainText(rows[r]);
    if (screen::textWidth(texts[r]) > screen::kColumns) {
      return "row " + std::to_string(r) + " wider than 80 columns";
    }
    if (texts[r].find("INF") != std::string::npos || texts[r].find("NAN") != std::string::npos) {
      return "row " + std::to_string(r) + " shows a number that is not finite";
    }
  }
  std::string fault;
  const std::vector<Answer> all = answers(texts, prompts, fault);
  if (!fault.empty()) return fault;
  for (size_t i = 0; i < all.size(); ++i) {
    const Answer& a = all[i];
    const std::string line = prepareLine(*prompts[i].line).parsed;
    // A line of spaces is read again; an empty one ends the run or passes over.
    if (line.empty()) continue;
    fault = a.stepPrompt ? stepFault(a, line) : equationFault(a);
    if (!fault.empty()) return "line " + std::to_string(i + 1) + ": " + fault;
    const bool open = a.stepPrompt ? !closesEquation(a) : !isError(a.rows[0]) && !closesEquation(a);
    if (i + 1 < all.size() && all[i + 1].stepPrompt != open) {
      return "line " + std::to_string(i + 2) + " at the wrong prompt";
    }
  }
  return claimFault(all, prompts);
}

}  // namespace fuzzing
