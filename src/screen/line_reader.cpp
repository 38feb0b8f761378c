// The limit every line reader keeps to.
#include "screen/line_reader.h"

namespace screen {

bool cutLongLine(std::string& line) {
  if (line.size() <= kMaxLineBytes) return false;
  size_t keep = kMaxLineBytes;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
  if ((byte(keep) & 0xC0) == 0x80) {
    for (size_t back = 1; back <= 3; ++back) {
      const unsigned char b = byte(keep - back);
      if ((b & 0xC0) == 0x80) continue;
      if (b >= 0xC0) keep -= back;
      break;
    }
  }
  line.resize(keep);
  return true;
}

}  // namespace screen
