// A teacher's sheet from the console host: the teacher's equations read from files as the
// tutor reads them, the sheet written to -o's file or standard output.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "app/practice_run.h"
#include "app/report.h"
#include "host/console_run.h"
#include "screen/cell_text.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "sheet/sheet.h"
#include "terminal/fd_output.h"
#include "terminal/file_reader.h"
#include "tutor/typed_line.h"

namespace host {

namespace {

// The teacher's own equations, read from `files` as the tutor reads them.
std::vector<std::string> ownEquations(const std::vector<std::string>& files, bool stdinClosed,
                                      bool& failed) {
  terminal::FileReader inputs(files, stdinClosed, reportInputError);
  screen::MemoryWriter discarded;
  screen::Console console(discarded, inputs);
  std::vector<std::string> lines;
  using screen::operator""_cells;
  while (std::optional<std::string> line = tutor::readEquationLine(console, ""_cells)) {
    if (!line->empty()) lines.push_back(std::move(*line));
    discarded.rows.clear();
  }
  failed = inputs.failed();
  return lines;
}

// Writes `text` to `output` (standard output when empty); the exit status, `status` unless
// the file cannot be opened, written or closed.
int writeTo(const std::string& output, const std::string& text, int status) {
  int fd = STDOUT_FILENO;
  if (!output.empty()) {
    fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      app::reportError(output, errno);
      return app::kFileError;
    }
  }
  {
    terminal::FdOutput out(fd);
    out.write(text);
    out.flush();
    if (out.error() != 0) {
      app::reportError(output.empty() ? "standard output" : output, out.error());
      status = app::kFileError;
    }
  }
  if (fd != STDOUT_FILENO && ::close(fd) != 0) {
    app::reportError(output, errno);
    status = app::kFileError;
  }
  return status;
}

}  // namespace

int writeSheet(const app::CommandLine& command, bool stdinClosed, bool stdoutClosed) {
  if (stdoutClosed && command.output.empty()) return closedOutput();
  sheet::SheetOptions options = app::sheetOptions(command);
  bool failed = false;
  if (!command.files.empty()) {
    options.own = ownEquations(command.files, stdinClosed, failed);
    if (options.own.empty()) {
      if (!failed) app::report("no equations for the sheet");
      return app::kFileError;
    }
  } else if (!command.seed) {
    options.seed = app::chosenSeed();
  }
  const std::string text =
      command.textFormat ? sheet::sheetText(options) : sheet::sheetHtml(options);
  return writeTo(command.output, text, failed ? app::kFileError : 0);
}

}  // namespace host
