// A teacher's sheet from the console host: the teacher's equations read from files as the
// tutor reads them and checked first, the sheet written to -o's file or standard output.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "app/own_sheet.h"
#include "app/practice_run.h"
#include "app/report.h"
#include "host/console_run.h"
#include "sheet/sheet.h"
#include "terminal/fd_output.h"
#include "terminal/file_reader.h"

namespace host {

namespace {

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
  if (command.files.empty()) {
    if (!command.seed) options.seed = app::chosenSeed();
    return writeTo(command.output,
                   command.textFormat ? sheet::sheetText(options) : sheet::sheetHtml(options), 0);
  }
  // Every line of the teacher's files, blank ones included, so that each is named by its
  // number.
  terminal::FileReader inputs(command.files, stdinClosed, reportInputError, nullptr, true);
  const app::OwnEquations own = app::readOwnEquations(inputs, [&inputs] {
    return inputs.inputName() == "-" ? std::string("standard input") : inputs.inputName();
  });
  for (const std::string& refusal : own.refusals) app::report(refusal);
  const std::optional<std::string> text = app::ownSheet(own, options, command.textFormat);
  if (!text) {
    if (own.refusals.empty() && !inputs.failed()) app::report("no equations for the sheet");
    return app::kFileError;
  }
  return writeTo(command.output, *text, inputs.failed() ? app::kFileError : 0);
}

}  // namespace host
