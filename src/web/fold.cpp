// Folding of full-width ASCII in typed lines.
#include "web/fold.h"

namespace web {

void foldFullWidth(std::string& line) {
  // U+FF01..U+FF3F are EF BC 81..BF, U+FF40..U+FF5E are EF BD 80..9E, U+3000 is E3 80 80;
  // each becomes one byte, so the line is rewritten in place from the front.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
  size_t out = 0;
  size_t i = 0;
  while (i < line.size()) {
    if (i + 2 < line.size()) {
      const unsigned char a = byte(i), b = byte(i + 1), c = byte(i + 2);
      char folded = 0;
      if (a == 0xEF && b == 0xBC && c >= 0x81 && c <= 0xBF) {
        folded = static_cast<char>(c - 0x81 + 0x21);
      } else if (a == 0xEF && b == 0xBD && c >= 0x80 && c <= 0x9E) {
        folded = static_cast<char>(c - 0x80 + 0x60);
      } else if (a == 0xE3 && b == 0x80 && c == 0x80) {
        folded = ' ';
      }
      if (folded != 0) {
        line[out++] = folded;
        i += 3;
        continue;
      }
    }
    line[out++] = line[i++];
  }
  line.resize(out);
}

}  // namespace web
