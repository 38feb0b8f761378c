// The tutor's main loop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/term_table.h"
#include "screen/cell_text.h"
#include "screen/console.h"
#include "steps/step_table.h"

namespace tutor {

// The prompt for an equation.
inline constexpr screen::CellText kEquationPrompt = "一次方程式を入力しなさい";

// The answer to "?", which draws a problem in practice mode only: where the console host
// and the page start that mode.
inline constexpr std::string_view kConsolePracticeHint =
    "error ? は練習モード（ichiji -p）で使えます";
inline constexpr std::string_view kPagePracticeHint = "error ? は「練習」で使えます";

// How a run of the tutor answers: the words for "?", and the rule by which its steps clear
// denominators.
struct RunOptions {
  std::string_view practiceHint = kConsolePracticeHint;
  steps::Multiple multiple = steps::Multiple::kCommon;
};

// Prints the banner and the instructions, then serves one equation after another
// until an empty line or the end of input, as `options` say. Returns the exit status (0).
// The console is all that lives for the run.
int runTutor(screen::Console& console, const RunOptions& options = {});

// Which mode's instructions the banner has.
enum class Banner { kSolve, kPractice };
// Clears the screen and prints the banner and `banner`'s instructions in the normal colour.
void writeInstructions(screen::Console& c, Banner banner = Banner::kSolve);
// The rule above and below a solution: 79 "-", and the line ended.
void writeSeparator(screen::Console& c);
// The echo line of an accepted equation: the heading, then from column 30 the typed
// left side, " = " and the typed right side.
void echoEquation(screen::Console& c, std::string_view typed);
// A typed equation as every mode echoes it, handed to `write` in parts: the text before
// its first "=", then " = " and the text after it (a text without "=" whole, alone).
template <class Write>
void forEachEchoPart(std::string_view typed, Write&& write) {
  const size_t equals = typed.find('=');
  write(typed.substr(0, equals));
  if (equals == std::string_view::npos) return;
  write(std::string_view(" = "));
  write(typed.substr(equals + 1));
}
// The typed equation at the cursor as forEachEchoPart() gives it.
inline void writeTypedEquation(screen::Console& c, std::string_view typed) {
  forEachEchoPart(typed, [&c](std::string_view part) { c.write(part); });
}
// The steps of steps::kSteps on `t`, each once and in order, the denominators cleared by
// `multiple`; a number beyond what the steps hold is answered with reportOverflow instead
// of the rest. The side totals the solve step divided; nothing after an overflow.
std::optional<steps::Totals> solveTable(screen::Console& c, model::TermTable& t,
                                        steps::Multiple multiple = steps::Multiple::kCommon);
// solveTable with the steps of `stepList` in their order instead.
std::optional<steps::Totals> solveTable(screen::Console& c, model::TermTable& t,
                                        std::span<const steps::StepEntry> stepList,
                                        steps::Multiple multiple = steps::Multiple::kCommon);
// "error 桁数が多すぎます" on a fresh line in the normal colour, below whatever a step left.
void reportOverflow(screen::Console& c);

// What serving a typed equation came to.
struct Served {
  enum class Kind : uint8_t {
    kRefused,   // the parser refused it
    kOverflow,  // a number beyond what the steps hold ended it (reportOverflow)
    kSolved,
  };
  Kind kind = Kind::kRefused;
  steps::Totals totals{};  // kSolved: the side totals the solve step divided
};

// Serves one typed equation (without its line end): the parser's error lines when it is
// refused, otherwise the separator, the echo, the five steps (the denominators cleared by
// `multiple`) and the closing separator with the empty line after it.
Served serveEquation(screen::Console& c, std::string_view line,
                     steps::Multiple multiple = steps::Multiple::kCommon);

// One turn of the loop: prompts, reads a line and serves it (parse, echo, the five steps
// between the separators, the denominators cleared by options.multiple), or answers "?"
// with options.practiceHint. False when the line was empty or the input ended.
bool serveLine(screen::Console& c, const RunOptions& options = {});

}  // namespace tutor
