// The tutor's main loop.
#pragma once

#include <string_view>

#include "screen/console.h"

namespace tutor {

// What lives for the whole run: the console the tutor writes on and reads from.
struct TutorState {
  explicit TutorState(screen::Console& c) : console(c) {}

  screen::Console& console;
};

// Prints the banner and the instructions, then serves one equation after another
// until an empty line or the end of input. Returns the exit status (0).
int runTutor(screen::Console& console);

// Serves one typed equation (without its line end): the parser's error lines when it is
// refused (false), otherwise the separator, the echo, the five steps and the closing
// separator with the empty line after it (true).
bool serveEquation(screen::Console& c, std::string_view line);

// One turn of the loop: prompts, reads a line and serves it (parse, echo, the five steps
// between the separators). False when the line was empty or the input ended.
bool serveLine(TutorState& s);

}  // namespace tutor
