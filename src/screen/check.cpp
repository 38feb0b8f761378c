// The end of a program that broke one of its own rules.
#include "screen/check.h"

#include <cstdio>
#include <cstdlib>

namespace screen {

void ruleBroken(const char* rule, const char* file, int line) {
  std::fprintf(stderr, "ichiji: broken rule: %s (%s:%d)\n", rule, file, line);
  std::abort();
}

}  // namespace screen
