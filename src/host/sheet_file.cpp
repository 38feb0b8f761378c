// A teacher's sheet from the console host: the teacher's equations read from files as the
// tutor reads them and checked first, the sheet written to -o's file or standard output.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/practice_run.h"
#include "app/report.h"
#include "host/console_run.h"
#include "screen/cell_text.h"
#include "screen/console.h"
#include "screen/line_reader.h"
#include "screen/row.h"
#include "screen/row_writer.h"
#include "sheet/sheet.h"
#include "terminal/fd_output.h"
#include "terminal/file_reader.h"
#include "tutor/typed_line.h"

namespace host {

namespace {

// The lines of the teacher's files, each known by its place ("bad.txt:2"): what the tutor
// writes while it reads them (the answer to an over-long line) is reported at the place
// of the line it answers. The tutor's echo of a line is not written: nobody sees it.
class PlacedLines : public screen::LineReader {
 public:
  PlacedLines(terminal::FileReader& inputs, screen::MemoryWriter& written)
      : inputs_(inputs), written_(written) {}

  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row& promptRow) override {
    reportWritten();
    std::optional<screen::TypedLine> line = inputs_.readLine(writer, promptRow);
    if (line) {
      number_ = line->startsInput ? 1 : number_ + 1;
      const std::string& name = inputs_.inputName();
      place_ = (name == "-" ? std::string("standard input") : name) + ":" + std::to_string(number_);
    }
    return line;
  }
  bool ready() const override { return inputs_.ready(); }
  bool echoes() const override { return true; }

  // Reports `error` (one of the tutor's error lines) at the place of the last line read.
  void report(std::string_view error) {
    app::report(place_ + ": " + std::string(error));
    ++refused_;
  }
  // How many error lines were reported.
  int refused() const { return refused_; }

 private:
  void reportWritten() {
    for (const screen::Row& row : written_.rows) {
      if (row.visibleWidth() > 0) report(screen::plainText(row));
    }
    written_.rows.clear();
  }

  terminal::FileReader& inputs_;
  screen::MemoryWriter& written_;
  std::string place_;
  int number_ = 0;
  int refused_ = 0;
};

// The teacher's own equations, read from `files` as the tutor reads them; every line the
// tutor refuses, or whose solution ends in "error 桁数が多すぎます", reported at its place
// with the tutor's error lines. Sets `failed` when a file could not be read, `refused`
// when a line was reported.
std::vector<std::string> ownEquations(const std::vector<std::string>& files, bool stdinClosed,
                                      bool& failed, bool& refused) {
  terminal::FileReader inputs(files, stdinClosed, reportInputError, nullptr, true);
  screen::MemoryWriter written;
  PlacedLines placed(inputs, written);
  screen::Console console(written, placed);
  std::vector<std::string> lines;
  using screen::operator""_cells;
  while (std::optional<std::string> line = tutor::readEquationLine(console, ""_cells)) {
    if (line->empty()) continue;
    for (const std::string& error : sheet::refusal(*line)) placed.report(error);
    lines.push_back(std::move(*line));
  }
  failed = inputs.failed();
  refused = placed.refused() > 0;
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
    bool refused = false;
    options.own = ownEquations(command.files, stdinClosed, failed, refused);
    // A sheet with a line the tutor refuses is not one to hand out: nothing is written.
    if (refused) return app::kFileError;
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
