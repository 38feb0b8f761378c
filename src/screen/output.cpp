// Byte outputs: the common write, and a string.
#include "screen/output.h"

#include <cstring>

namespace screen {

void Output::write(std::string_view bytes) {
  char* const p = reserve(bytes.size());
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  commit(p + bytes.size());
}

char* StringOutput::reserveMore(size_t size) {
  const size_t used = text.size();
  text.resize(used + size);
  return text.data() + used;
}

void StringOutput::commitMore(char* end) { text.resize(static_cast<size_t>(end - text.data())); }

}  // namespace screen
