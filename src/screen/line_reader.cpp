// The limit every line reader keeps to, and what a blank line is.
#include "screen/line_reader.h"

namespace screen {

bool cutLongLine(std::string& line) {
  if (line.size() <= kMaxLineBytes) return false;
  size_t keep = kMaxLineBytes;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
  // A continuation byte just past the limit means the cut may split a character: for one starting
  // at byte 4095, back = 1 finds its lead byte and keep becomes 4095.
  if ((byte(keep) & 0xC0) == 0x80) {
    for (size_t back = 1; back <= 3; ++back) {
      const unsigned char b = byte(keep - back);
      if ((b & 0xC0) == 0x80) continue;
      // Continuation bytes after an ASCII byte belong to no character, so the cut stays at the
      // limit.
      if (b >= 0xC0) keep -= back;
      break;
    }
  }
  line.resize(keep);
  return true;
}

size_t spaceAt(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == ' ' || text[0] == '\t') return 1;
  if (text.starts_with("\xC2\xA0")) return 2;
  if (text.starts_with("\xE3\x80\x80")) return 3;
  return 0;
}

// spaceAt() returns 0 for empty text, which ends the loop, so an empty line counts as blank.
bool isBlankLine(std::string_view line) {
  while (const size_t n = spaceAt(line)) line.remove_prefix(n);
  return line.empty();
}

}  // namespace screen
