// The line reader for a stream: a pipe, a file, or a string in tests.
#pragma once

#include <istream>

#include "screen/line_reader.h"

namespace terminal {

// Reads a stream; a line longer than kMaxLineBytes is cut as described there. With
// `skipBlankLines` a blank line (screen::isPassedOver: a sheet's empty lines and lines of
// spaces) is passed over, not returned.
class StreamReader : public screen::LineReader {
 public:
  explicit StreamReader(std::istream& in, bool skipBlankLines = false)
      : in_(in), skipBlank_(skipBlankLines) {}
  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row& promptRow) override;
  bool ready() const override;

 private:
  std::istream& in_;
  bool skipBlank_;
  bool atStart_ = true;  // no line has been read yet
};

}  // namespace terminal
