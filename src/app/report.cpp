// Written with one write(2), so that a message is never split among another process's.
#include "app/report.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace app {

void report(std::string_view message) {
  std::string line(kReportPrefix);
  line += message;
  line += '\n';
  const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
  static_cast<void>(n);
}

void reportError(std::string_view what, int error) {
  std::string message(what);
  message += ": ";
  message += std::strerror(error);
  report(message);
}

}  // namespace app
