// Line readers: where typed lines come from. A line editor on a terminal, or a stream.
// Also how the process ends on a signal, since the line editor must take part in it.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace console {

class RowWriter;
class Row;
class ReadlineKeys;

// A typed line keeps at most this many bytes; a longer one is cut at a character
// boundary and gets kCutMark in place of the rest, which the parser rejects like any
// character it does not know. No equation of at most eleven terms needs more.
constexpr size_t kMaxLineBytes = 4096;
constexpr const char* kCutMark = "…";

class LineReader {
 public:
  virtual ~LineReader() = default;
  // One line without its line end ("\n" or "\r\n"); nothing at end of input.
  // `promptRow` is the row the cursor stands on, for a reader that shows it itself.
  virtual std::optional<std::string> readLine(RowWriter& writer, const Row& promptRow) = 0;
  // True when the reader has shown the prompt row and the typed text itself.
  virtual bool echoes() const { return false; }
  // True when a line can be read at once, without waiting for anyone to type it.
  virtual bool ready() const { return false; }
};

// Reads a stream (a pipe, a file, or a string in tests); lines longer than
// kMaxLineBytes are cut as described there.
class StreamReader : public LineReader {
 public:
  explicit StreamReader(std::istream& in) : in_(in) {}
  std::optional<std::string> readLine(RowWriter& writer, const Row& promptRow) override;
  bool ready() const override;

 private:
  std::istream& in_;
};

// GNU readline on the terminal of standard input: line editing, arrow keys and an
// in-memory history of the lines typed in this run; no history file, no completion, no
// bell. What it echoes is what the screen model shows: bytes that are not valid UTF-8
// and C1 controls reach it as U+FFFD. At most one exists at a time.
class ReadlineReader : public LineReader {
 public:
  ReadlineReader();
  ~ReadlineReader() override;
  std::optional<std::string> readLine(RowWriter& writer, const Row& promptRow) override;
  bool echoes() const override { return true; }

 private:
  std::unique_ptr<ReadlineKeys> keys_;
};

// From now on SIGINT, SIGTERM and SIGHUP end the process with status 128 + the signal
// (a signal ignored at start stays ignored). When `terminalOut`, standard output is left
// with the terminal's own line settings, the default colour and the cursor on a fresh line.
void endOnSignals(bool terminalOut);

}  // namespace console
