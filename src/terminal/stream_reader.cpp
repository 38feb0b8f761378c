// Line input from a stream.
#include "terminal/stream_reader.h"

#include <limits>

#include "screen/row_writer.h"

namespace terminal {

using screen::cutLongLine;
using screen::kMaxLineBytes;
using screen::Row;
using screen::RowWriter;
using screen::TypedLine;

bool StreamReader::ready() const { return in_.rdbuf()->in_avail() > 0; }

std::optional<TypedLine> StreamReader::readLine(RowWriter& writer, const Row&) {
  if (!ready()) writer.flush();
  // One byte beyond the limit is kept, so that a "\r" before the "\n" can be told apart.
  char buffer[kMaxLineBytes + 2];
  TypedLine typed;
  for (;;) {
    // The end of input that an earlier read met is asked about again, as the bytes are.
    if (!in_.good()) in_.clear();
    in_.getline(buffer, sizeof buffer, '\n');
    auto length = static_cast<size_t>(in_.gcount());
    bool longer = false;
    if (in_.eof()) {
      if (length == 0) return std::nullopt;
    } else if (in_.fail()) {
      // The buffer is full and the line goes on: the rest of it is dropped.
      longer = true;
      in_.clear();
      in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    } else {
      --length;  // the "\n", read but not stored
    }
    if (!longer && length > 0 && buffer[length - 1] == '\r') --length;
    typed.text.assign(buffer, length);
    typed.cut = cutLongLine(typed.text) || longer;
    typed.startsInput = atStart_;
    atStart_ = false;
    if (!skipBlank_ || !screen::isPassedOver(typed)) return typed;
  }
}

}  // namespace terminal
