// The host's line reader: the files named on the command line in turn, or standard
// input, read from their file descriptors with read and open errors reported.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/line_reader.h"

namespace terminal {

// Lines from standard input, or from files in turn as cat reads them.
class FileReader : public screen::LineReader {
 public:
  // Told the name ("-" for standard input) and the errno of an input that could not be
  // opened or read; the reader goes on with the next one.
  using Report = std::function<void(const std::string& name, int error)>;

  // Each name in turn, "-" meaning standard input (`names` empty: standard input alone),
  // with blank lines (screen::isPassedOver) skipped: the end of the last input ends the run.
  // `stdinClosed`: standard input was closed at start (its descriptor now holds
  // something else) and fails when read. `terminal`, when given, reads "-" among the
  // names (standard input is a terminal, and this is its line editor); its blank lines are
  // skipped too.
  // `keepBlank`: every blank line is returned, from files as from standard input.
  FileReader(std::vector<std::string> names, bool stdinClosed, Report report,
             screen::LineReader* terminal = nullptr, bool keepBlank = false);
  ~FileReader() override;
  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row& promptRow) override;
  bool ready() const override;
  bool echoes() const override;
  // True once an input could not be opened or read.
  bool failed() const { return failed_; }
  // The name of the input the last line came from ("-" for standard input); "" before
  // the first.
  const std::string& inputName() const;

 private:
  struct Input;
  // Opens the next input; false when none is left.
  bool openNext();
  // The current input is standard input, read by the terminal's line editor.
  bool onTerminal() const;

  std::vector<std::string> names_;
  bool skipBlank_;
  bool stdinClosed_;
  Report report_;
  screen::LineReader* terminal_;
  size_t next_ = 0;
  std::unique_ptr<Input> current_;
  bool failed_ = false;
};

}  // namespace terminal
