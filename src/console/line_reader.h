// Line readers: where typed lines come from. The interface the console reads through,
// and the limit every reader keeps to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace console {

class RowWriter;
class Row;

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

}  // namespace console
