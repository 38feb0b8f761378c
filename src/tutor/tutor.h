// The tutor's main loop.
#pragma once

#include "console/console.h"

namespace tutor {

// Prints the banner and the instructions, then serves one equation after another
// until an empty line or the end of input. Returns the exit status (0).
int runTutor(console::Console& console);

}  // namespace tutor
