// Line readers: where typed lines come from. The interface the console reads through,
// and the limit every reader keeps to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace screen {

class RowWriter;
class Row;

// A reader keeps at most this many bytes of a line, cut at a character boundary, and
// marks the line as cut; the rest of it is dropped. No equation of at most eleven terms
// needs more.
constexpr size_t kMaxLineBytes = 4096;

// Cuts `line`, when it is longer than kMaxLineBytes, to kMaxLineBytes or less, never
// inside a character; returns whether it was longer.
bool cutLongLine(std::string& line);

// The length of the space that starts `text` (a blank, a tab, U+00A0 or the ideographic
// space U+3000, which carry no meaning between the parts of an equation); 0 when it
// starts with anything else.
size_t spaceAt(std::string_view text);
// True when `line` holds nothing but such spaces.
bool isBlankLine(std::string_view line);

// One line as a reader got it.
struct TypedLine {
  std::string text;          // without its line end ("\n" or "\r\n")
  bool cut = false;          // the line was longer than kMaxLineBytes
  bool startsInput = false;  // the first line of a stream or file
};

// Whether a reader that passes over blank lines passes over `line`: its text is blank and
// it was not cut (a line cut short is answered, however it starts).
inline bool isPassedOver(const TypedLine& line) { return !line.cut && isBlankLine(line.text); }

class LineReader {
 public:
  virtual ~LineReader() = default;
  // The next line; nothing at end of input.
  // `promptRow` is the row the cursor stands on, for a reader that shows it itself.
  virtual std::optional<TypedLine> readLine(RowWriter& writer, const Row& promptRow) = 0;
  // True when the reader has shown the prompt row and the typed text itself.
  virtual bool echoes() const { return false; }
  // True when a line can be read at once, without waiting for anyone to type it.
  virtual bool ready() const { return false; }
};

// Reads nothing: for a console whose lines are handed to it another way, or that runs
// steps where nobody sees them.
class NoLines : public LineReader {
 public:
  std::optional<TypedLine> readLine(RowWriter&, const Row&) override { return std::nullopt; }
};

}  // namespace screen
