// The tutor and practice on the terminal, a pipe or files: the row writer and the line
// reader chosen for the process's standard streams.
#include "host/console_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "app/practice_run.h"
#include "app/report.h"
#include "host/record_file.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "terminal/fd_output.h"
#include "terminal/file_reader.h"
#include "terminal/probe.h"
#include "terminal/readline_reader.h"
#include "terminal/signal_guard.h"
#include "terminal/terminal_writer.h"
#include "tutor/tutor.h"

namespace host {

namespace {

// Where the line editor draws, when standard input is a terminal that it reads: the rows'
// own terminal, or when they go elsewhere (a pipe, a file) the input's terminal opened for
// it; nullptr for no line editor.
std::FILE* editorDisplay(bool lineEditor, bool terminalOut) {
  if (!lineEditor) return nullptr;
  if (terminalOut) return stdout;
  const char* name = ::ttyname(STDIN_FILENO);
  const int fd = name != nullptr ? ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  std::FILE* display = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (display == nullptr && fd >= 0) ::close(fd);
  return display;
}

// The run on `screen`: practice of the command line's level and seed, or the tutor.
// `typedOnly`: every line comes from the terminal's line editor.
int runMode(const app::CommandLine& command, screen::Console& screen, bool typedOnly) {
  if (!command.practice) return tutor::runTutor(screen, {.multiple = command.multiple});
  app::PracticeSetup setup;
  setup.seed = command.seed ? *command.seed : app::chosenSeed();
  std::optional<RecordFile> record;
  if (!command.record.empty()) {
    record.emplace(command, setup.seed);
    if (record->failed()) return app::kFileError;
    setup.observer = &record->observer();
  }
  // A file or a pipe is a class's working, blank lines and all: only a student at the
  // terminal ends the run with an empty line.
  setup.blankLineEnds = typedOnly;
  const int level = command.level;
  setup.level = [level] { return level; };
  const int status = app::runPractice(screen, setup);
  return record && record->failed() ? app::kFileError : status;
}

}  // namespace

void reportInputError(const std::string& name, int error) {
  app::reportError(name == "-" ? "standard input" : name, error);
}

int closedOutput() {
  app::reportError("standard output", EBADF);
  return app::kFileError;
}

int runConsole(const app::CommandLine& command, bool stdinClosed, bool stdoutClosed) {
  if (stdoutClosed) return closedOutput();
  std::ios::sync_with_stdio(false);
  terminal::useUtf8Ctype();
  const bool terminalOut = isatty(STDOUT_FILENO) == 1;
  const terminal::TerminalKind kind = terminal::terminalKind(terminalOut);
  const std::vector<std::string>& files = command.files;
  bool readsStdin = files.empty();
  for (const std::string& name : files) readsStdin = readsStdin || name == "-";
  std::FILE* display =
      editorDisplay(readsStdin && !stdinClosed && isatty(STDIN_FILENO) == 1, terminalOut);

  const int terminalFd = terminalOut ? STDOUT_FILENO : display ? fileno(display) : -1;
  terminal::SignalGuard signals(terminalFd, terminalOut && kind.colour,
                                display ? STDIN_FILENO : -1);
  terminal::enlargeOutputPipe();
  terminal::FdOutput out(STDOUT_FILENO);
  std::unique_ptr<screen::RowWriter> writer;
  if (terminalOut) {
    writer = std::make_unique<terminal::TerminalWriter>(out, kind.colour, kind.escapes);
  } else {
    writer = std::make_unique<screen::PipeWriter>(out);
  }
  std::unique_ptr<screen::LineReader> editor;
  if (display != nullptr) {
    editor =
        std::make_unique<terminal::ReadlineReader>(signals, display, terminalOut, kind.escapes);
  }
  terminal::FileReader inputs(files, stdinClosed, reportInputError, editor.get(), command.practice);
  screen::LineReader& reader = files.empty() && editor ? *editor : inputs;
  screen::Console screen(*writer, reader);
  bool typedOnly = editor != nullptr;
  for (const std::string& name : files) typedOnly = typedOnly && name == "-";
  int status = runMode(command, screen, typedOnly);
  out.flush();
  if (out.error() != 0) {
    app::reportError("standard output", out.error());
    status = app::kFileError;
  }
  if (inputs.failed()) status = app::kFileError;
  signals.endOfRun();
  return status;
}

int writeOut(std::string_view text, bool stdoutClosed) {
  if (stdoutClosed) return closedOutput();
  terminal::FdOutput out(STDOUT_FILENO);
  out.write(text);
  out.flush();
  if (out.error() == 0) return 0;
  app::reportError("standard output", out.error());
  return app::kFileError;
}

}  // namespace host
