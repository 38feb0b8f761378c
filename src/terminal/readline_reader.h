// The line reader for a terminal: GNU readline, with the keys it is given filtered so
// that it echoes what the screen model shows.
#pragma once

#include <cstdio>
#include <memory>

#include "screen/line_reader.h"

namespace terminal {

using screen::kMaxLineBytes;
using screen::LineReader;
using screen::Row;
using screen::RowWriter;
using screen::TypedLine;

class SignalGuard;
class ReadlineKeys;

// GNU readline on the terminal of standard input: line editing, arrow keys and an
// in-memory history of the lines typed in this run; no history file, no completion, no
// bell. What it echoes is what the screen model shows: bytes that are not valid UTF-8
// and C1 controls reach it as U+FFFD. A signal while it reads ends or stops the process
// through `signals`, with the terminal given back first. With `bracketedPaste` the
// terminal marks a paste, and each line of it is answered in turn (blank lines left out).
// At most one exists at a time.
class ReadlineReader : public LineReader {
 public:
  // Readline draws the prompt and the typed text on `display`, the terminal;
  // `rowsOnDisplay`: the rows go there too (standard output is that terminal), so the
  // prompt row it shows is not written again.
  ReadlineReader(SignalGuard& signals, std::FILE* display, bool rowsOnDisplay, bool bracketedPaste);
  ~ReadlineReader() override;
  std::optional<TypedLine> readLine(RowWriter& writer, const Row& promptRow) override;
  bool echoes() const override { return rowsOnDisplay_; }

 private:
  SignalGuard& signals_;
  std::unique_ptr<ReadlineKeys> keys_;
  bool rowsOnDisplay_;
};

}  // namespace terminal
