// Line readers: where typed lines come from. A line editor on a terminal, or a stream.
#pragma once

#include <istream>
#include <optional>
#include <string>

namespace console {

class RowWriter;
struct Row;

class LineReader {
 public:
  virtual ~LineReader() = default;
  // One line without its line end ("\n" or "\r\n"); nothing at end of input.
  // `promptRow` is the row the cursor stands on, for a reader that shows it itself.
  virtual std::optional<std::string> readLine(RowWriter& writer, const Row& promptRow) = 0;
  // True when the reader has shown the prompt row and the typed text itself.
  virtual bool echoes() const { return false; }
};

// Reads a stream (a pipe, a file, or a string in tests).
class StreamReader : public LineReader {
 public:
  explicit StreamReader(std::istream& in) : in_(in) {}
  std::optional<std::string> readLine(RowWriter& writer, const Row& promptRow) override;

 private:
  std::istream& in_;
};

// GNU readline on a terminal: line editing, arrow keys and an in-memory history of the
// lines typed in this run; no history file.
class ReadlineReader : public LineReader {
 public:
  ReadlineReader();
  ~ReadlineReader() override;
  std::optional<std::string> readLine(RowWriter& writer, const Row& promptRow) override;
  bool echoes() const override { return true; }
};

}  // namespace console
