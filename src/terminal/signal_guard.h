// How the process ends on a signal: one object, created by the host, installs the
// handlers and leaves the terminal as it found it; a line editor takes part through it.
#pragma once

#include <csignal>

namespace terminal {

// From its creation on, SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE end the process
// with status 128 + the signal (a signal ignored at start stays ignored). The terminal
// `terminalFd` (-1: none) is left with the cursor on a fresh line, with `colour` in the
// default colour too; what was typed ahead on `inputFd` (-1: none) and not read is
// thrown away, so that it does not reach the shell. At most one exists at a time.
class SignalGuard {
 public:
  SignalGuard(int terminalFd, bool colour, int inputFd);
  // Puts back the handlers found at start.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // While a line editor owns the terminal, a signal does not end the process at once:
  // it wakes wakeFd() (readable), and the editor, having restored the terminal, calls
  // endNow() or suspendNow(). A stop signal (Ctrl-Z) is caught too, unless it was ignored.
  void startEditing();
  void stopEditing();
  // Readable once a signal arrived while editing; -1 when there is none.
  int wakeFd() const { return wakeRead_; }

  // The ending signal caught so far; 0 for none.
  int caught() const;
  // Ctrl-Z arrived while editing.
  bool suspendRequested() const;

  // At the ordinary end: throws away what was typed ahead and not read.
  void endOfRun() const;
  // Leaves the terminal on a fresh line in the default colour and ends the process
  // with 128 + the caught signal.
  [[noreturn]] void endNow() const;
  // Stops the process as Ctrl-Z does (the editor has given the terminal back); returns
  // once it is continued.
  void suspendNow();

 private:
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  struct sigaction stopBeforeEditing_ {};  // put back when editing stops
};

}  // namespace terminal
