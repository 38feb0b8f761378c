// The line reader for a stream: a pipe, a file, or a string in tests.
#pragma once

#include <istream>

#include "console/line_reader.h"

namespace console {

// Reads a stream; lines longer than kMaxLineBytes are cut as described there.
class StreamReader : public LineReader {
 public:
  explicit StreamReader(std::istream& in) : in_(in) {}
  std::optional<std::string> readLine(RowWriter& writer, const Row& promptRow) override;
  bool ready() const override;

 private:
  std::istream& in_;
};

}  // namespace console
