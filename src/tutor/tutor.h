// The tutor's main loop.
#pragma once

#include "screen/console.h"

namespace tutor {

// Prints the banner and the instructions, then serves one equation after another
// until an empty line or the end of input. Returns the exit status (0). The console is
// all that lives for the run.
int runTutor(screen::Console& console);

// One turn of the loop: prompts, reads a line and serves it (parse, echo, the five steps
// between the separators). False when the line was empty or the input ended.
bool serveLine(screen::Console& c);

}  // namespace tutor
