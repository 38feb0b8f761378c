// Line input from a stream.
#include "console/stream_reader.h"

#include "console/row_writer.h"

namespace console {

bool StreamReader::ready() const { return in_.rdbuf()->in_avail() > 0; }

std::optional<TypedLine> StreamReader::readLine(RowWriter& writer, const Row&) {
  if (!ready()) writer.flush();
  std::streambuf* in = in_.rdbuf();
  TypedLine typed;
  std::string& line = typed.text;
  for (;;) {
    line.clear();
    bool longer = false;
    bool any = false;
    for (;;) {
      const int c = in->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        in_.setstate(std::ios::eofbit);
        if (!any) return std::nullopt;
        break;
      }
      any = true;
      if (c == '\n') break;
      // One byte beyond the limit is kept, so that a "\r" before the "\n" can be told apart.
      if (line.size() <= kMaxLineBytes) {
        line += static_cast<char>(c);
      } else {
        longer = true;
      }
    }
    if (!longer && !line.empty() && line.back() == '\r') line.pop_back();
    typed.cut = longer || line.size() > kMaxLineBytes;
    if (typed.cut) cutLongLine(line);
    typed.startsInput = atStart_;
    atStart_ = false;
    if (!skipBlank_ || !line.empty()) return typed;
  }
}

}  // namespace console
