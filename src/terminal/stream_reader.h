// The line reader for a stream: a pipe, a file, or a string in tests.
#pragma once

#include <istream>

#include "screen/line_reader.h"

namespace terminal {

using screen::cutLongLine;
using screen::kMaxLineBytes;
using screen::LineReader;
using screen::Row;
using screen::RowWriter;
using screen::TypedLine;

// Reads a stream; a line longer than kMaxLineBytes is cut as described there. With
// `skipBlankLines` a blank line (screen::isBlankLine: a sheet's empty lines and lines of
// spaces) is passed over, not returned.
class StreamReader : public LineReader {
 public:
  explicit StreamReader(std::istream& in, bool skipBlankLines = false)
      : in_(in), skipBlank_(skipBlankLines) {}
  std::optional<TypedLine> readLine(RowWriter& writer, const Row& promptRow) override;
  bool ready() const override;

 private:
  std::istream& in_;
  bool skipBlank_;
  bool atStart_ = true;  // no line has been read yet
};

}  // namespace terminal
