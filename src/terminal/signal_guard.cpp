// The handlers of the ending and stop signals, and the terminal restore they need.
#include "terminal/signal_guard.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

namespace terminal {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// What the asynchronous handlers reach. A handler gets no context, so this is set by the
// SignalGuard and read by the handlers; nothing else lives outside the guard. Outside the
// line editor nothing needs restoring but the colour and the line, which the handler
// writes itself with write(2) before _exit(2); it throws away what was typed ahead with
// tcflush(3). All three are async-signal-safe.
volatile sig_atomic_t caughtSignal = 0;      // the first ending signal, 0 for none
volatile sig_atomic_t inLineEditor = 0;      // a line editor owns the terminal
volatile sig_atomic_t suspendRequested = 0;  // Ctrl-Z arrived while editing
volatile sig_atomic_t terminalFd = -1;       // the terminal to leave on a fresh line
volatile sig_atomic_t resetColour = 0;       // and in the default colour
volatile sig_atomic_t inputTerminal = -1;    // the terminal typed lines come from
volatile sig_atomic_t wakeWrite = -1;        // the write end of the editor's wake-up pipe

void discardTypedAhead() {
  if (inputTerminal >= 0) tcflush(inputTerminal, TCIFLUSH);
}

void writeTerminalEnd() {
  if (terminalFd < 0) return;
  const std::string_view end = resetColour ? "\x1b[0m\n" : "\n";
  const ssize_t n = ::write(terminalFd, end.data(), end.size());
  static_cast<void>(n);
}

void wakeEditor() {
  if (wakeWrite < 0) return;
  const char b = 1;
  const ssize_t n = ::write(wakeWrite, &b, 1);
  static_cast<void>(n);
}

extern "C" void onEndingSignal(int signal) {
  const int savedErrno = errno;
  if (caughtSignal == 0) caughtSignal = signal;
  if (inLineEditor && wakeWrite >= 0) {
    // The editor restores the terminal in ordinary context, then ends the process.
    wakeEditor();
    errno = savedErrno;
    return;
  }
  writeTerminalEnd();
  discardTypedAhead();
  _exit(128 + caughtSignal);
}

// Ctrl-Z while the editor owns the terminal: the editor gives the terminal back, stops
// the process, and on continuing takes the terminal again. Outside the editor the
// terminal is as the shell left it, so the default stop is right.
extern "C" void onSuspendSignal(int) {
  const int savedErrno = errno;
  suspendRequested = 1;
  wakeEditor();
  errno = savedErrno;
}

}  // namespace

SignalGuard::SignalGuard(int terminal, bool colour, int input) {
  terminalFd = terminal;
  resetColour = colour ? 1 : 0;
  inputTerminal = input;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    wakeWrite = fds[1];
  }
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kEndingSignals) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // as under nohup: leave it ignored
    sigaction(signal, &action, nullptr);
  }
}

SignalGuard::~SignalGuard() {
  for (int signal : kEndingSignals) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    if (old.sa_handler == onEndingSignal) ::signal(signal, SIG_DFL);
  }
  wakeWrite = -1;
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

void SignalGuard::startEditing() {
  struct sigaction action {};
  action.sa_handler = onSuspendSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, nullptr, &stopBeforeEditing_);
  if (stopBeforeEditing_.sa_handler != SIG_IGN) sigaction(SIGTSTP, &action, nullptr);
  inLineEditor = 1;
}

void SignalGuard::stopEditing() {
  inLineEditor = 0;
  sigaction(SIGTSTP, &stopBeforeEditing_, nullptr);
}

int SignalGuard::caught() const { return caughtSignal; }

bool SignalGuard::suspendRequested() const { return terminal::suspendRequested != 0; }

void SignalGuard::endOfRun() const { discardTypedAhead(); }

void SignalGuard::endNow() const {
  writeTerminalEnd();
  discardTypedAhead();
  _exit(128 + caughtSignal);
}

void SignalGuard::suspendNow() {
  terminal::suspendRequested = 0;
  char drain[64];
  while (wakeRead_ >= 0 && ::read(wakeRead_, drain, sizeof drain) > 0) {
  }
  writeTerminalEnd();
  struct sigaction ours {};
  sigaction(SIGTSTP, nullptr, &ours);
  ::signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  // Continued.
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace terminal
