// Practice mode: the student types each line of working, and the tutor checks it against
// the line before, names the step it was or the mistake, gives hints and, on request,
// the rest of its own solution.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "practice/observer.h"
#include "screen/cell_text.h"
#include "screen/console.h"

namespace practice {

// The prompt for a line of working.
inline constexpr screen::CellText kStepPrompt = "次の式を入力しなさい";

// How a run of practice is set up.
struct PracticeOptions {
  // Whether an empty line at the equation prompt ends the run (lines typed at a
  // terminal); lines from files and pipes pass every one over. Either way the one right
  // after a finished equation is passed over, as the blank line between two equations.
  bool blankLineEnds = true;
  // A problem to practise, for "?" at the equation prompt; none when not given.
  std::function<std::string()> nextProblem;
  // Told of every equation, line, hint and ending; nullptr for none. Outlives the run.
  SessionObserver* observer = nullptr;
};

// Prints the banner and the instructions, then serves one equation and its working
// after another until the run ends. Returns the exit status (0).
int runPractice(screen::Console& console, const PracticeOptions& options);

}  // namespace practice
