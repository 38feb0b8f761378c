// The end of a program that broke one of its own rules.
#include "base/check.h"

#include <cstdio>
#include <cstdlib>

namespace base {

void ruleBroken(const char* rule, const char* file, int line) {
  std::fprintf(stderr, "ichiji: broken rule: %s (%s:%d)\n", rule, file, line);
  std::abort();
}

}  // namespace base
