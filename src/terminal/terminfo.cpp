// The terminfo look-up, through the library that readline draws with. Its header defines
// macros for every capability name, so it is included here and nowhere else.
#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace terminal {

int terminfoColours(const char* term) {
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) return 0;
  const int colours = tigetnum("colors");
  del_curterm(cur_term);
  return colours > 0 ? colours : 0;
}

}  // namespace terminal
