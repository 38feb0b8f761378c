// What the process finds about its terminal and standard streams at start, and what it
// sets up for them: the character type, the pipe on standard output.
#pragma once

namespace terminal {

// True when descriptor `fd` was closed at start. It then gets /dev/null, so that no file
// opened later takes its place and is read or written as a standard stream by mistake.
bool closedAtStart(int fd);

// Character widths and readline need a UTF-8 character type even under the C locale.
// Readline sets LC_CTYPE again from the environment (LC_ALL, LC_CTYPE, LANG), so this
// process's environment is made to say the same.
void useUtf8Ctype();

// A pipe holds 64 KiB by default: answering lines that wait in the input, the tutor would
// stop at every write until the reader caught up. Where the system allows, the pipe on
// standard output is made to hold more (what cannot be changed stays as it is).
void enlargeOutputPipe();

// What the environment and the terminal's description say the terminal can show.
struct TerminalKind {
  bool escapes;  // TERM is set and is not "dumb"
  bool colour;   // and NO_COLOR is not set to a non-empty value, and terminfo gives the
                 // terminal colours (asked only for rows on a terminal: nothing else shows
                 // colour)
};

// The kind of terminal, for rows that go to one when `terminalOut`.
TerminalKind terminalKind(bool terminalOut);

}  // namespace terminal
