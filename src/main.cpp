// ichiji: the console host. Picks the row writer and the line reader for the process's
// standard streams and runs the tutor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "console/console.h"
#include "console/output.h"
#include "console/readline_reader.h"
#include "console/row_writer.h"
#include "console/signal_guard.h"
#include "console/stream_reader.h"
#include "tutor/tutor.h"

namespace {

// Character widths and readline need a UTF-8 character type even under the C locale.
// Readline sets LC_CTYPE again from the environment (LC_ALL, LC_CTYPE, LANG), so this
// process's environment is made to say the same.
void useUtf8Ctype() {
  const char* current = std::setlocale(LC_CTYPE, "");
  if (current != nullptr &&
      (std::strstr(current, "UTF-8") != nullptr || std::strstr(current, "utf8") != nullptr)) {
    return;
  }
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return;
  const char* all = std::getenv("LC_ALL");
  setenv(all != nullptr && *all != '\0' ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}

// A pipe holds 64 KiB by default: answering lines that wait in the input, the tutor would
// stop at every write until the reader caught up. Where the system allows, the pipe on
// standard output is made to hold more (what cannot be changed stays as it is).
void enlargeOutputPipe() {
#ifdef F_SETPIPE_SZ
  constexpr int kPipeBytes = 1 << 20;
  struct stat st;
  if (fstat(STDOUT_FILENO, &st) == 0 && S_ISFIFO(st.st_mode)) {
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeBytes);
  }
#endif
}

}  // namespace

int main() {
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  useUtf8Ctype();

  const bool terminalOut = isatty(STDOUT_FILENO) == 1;
  const bool terminalIn = isatty(STDIN_FILENO) == 1;
  console::SignalGuard signals(terminalOut);
  enlargeOutputPipe();
  console::FdOutput out(STDOUT_FILENO);
  std::unique_ptr<console::RowWriter> writer;
  if (terminalOut) {
    writer = std::make_unique<console::TerminalWriter>(out);
  } else {
    writer = std::make_unique<console::PipeWriter>(out);
  }
  std::unique_ptr<console::LineReader> reader;
  if (terminalOut && terminalIn) {
    reader = std::make_unique<console::ReadlineReader>(signals);
  } else {
    reader = std::make_unique<console::StreamReader>(std::cin);
  }
  console::Console screen(*writer, *reader);
  return tutor::runTutor(screen);
}
