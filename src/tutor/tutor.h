// The tutor's main loop.
#pragma once

#include "console/console.h"
#include "tutor/term_table.h"

namespace tutor {

// Prints the banner and the instructions, then serves one equation after another
// until an empty line or the end of input. Returns the exit status (0).
int runTutor(console::Console& console);

// One turn of the loop: prompts, reads a line and serves it (parse, echo, the five steps
// between the separators). False when the line was empty or the input ended.
bool serveLine(TutorState& s);

}  // namespace tutor
