// ichiji: the console host. Reads the command line, then runs the tutor or practice on the
// process's streams and files, or writes a teacher's sheet; ends with the exit status: 0,
// 1 for a read, write or file error, 2 for a usage error.
#include <unistd.h>

#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/report.h"
#include "host/console_run.h"
#include "host/record_file.h"
#include "terminal/probe.h"

int main(int argc, char** argv) {
  const bool stdinClosed = terminal::closedAtStart(STDIN_FILENO);
  const bool stdoutClosed = terminal::closedAtStart(STDOUT_FILENO);
  terminal::closedAtStart(STDERR_FILENO);

  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const std::variant<app::CommandLine, app::Exit> parsed = app::parse(args);
  if (const app::Exit* exit = std::get_if<app::Exit>(&parsed)) {
    if (exit->status == 0) return host::writeOut(exit->text, stdoutClosed);
    app::report(exit->text);
    return exit->status;
  }
  const app::CommandLine& command = std::get<app::CommandLine>(parsed);
  if (command.sheet) return host::writeSheet(command, stdinClosed, stdoutClosed);
  if (command.classView) return host::runClass(command, stdoutClosed);
  return host::runConsole(command, stdinClosed, stdoutClosed);
}
