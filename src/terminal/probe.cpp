// The start-up probes of the terminal host: descriptors, locale, pipe size, TERM.
#include "terminal/probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "terminal/terminfo.h"

namespace terminal {

bool closedAtStart(int fd) {
  if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) return false;
  const int null = ::open("/dev/null", O_RDWR);
  // open() returns the lowest free number, which may be fd itself; it must then stay open. If 0
  // and 1 are both closed and fd is 1, it returns 0, which is copied to 1 and closed again.
  if (null >= 0 && null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
  return true;
}

void useUtf8Ctype() {
  const char* current = std::setlocale(LC_CTYPE, "");
  if (current != nullptr &&
      (std::strstr(current, "UTF-8") != nullptr || std::strstr(current, "utf8") != nullptr)) {
    return;
  }
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return;
  const char* all = std::getenv("LC_ALL");
  // A non-empty LC_ALL overrides LC_CTYPE, so it is the one to replace; setting LC_CTYPE beside it
  // would have no effect.
  setenv(all != nullptr && *all != '\0' ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}

void enlargeOutputPipe() {
#ifdef F_SETPIPE_SZ
  constexpr int kPipeBytes = 1 << 20;
  struct stat st;
  if (fstat(STDOUT_FILENO, &st) == 0 && S_ISFIFO(st.st_mode)) {
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeBytes);
  }
#endif
}

TerminalKind terminalKind(bool terminalOut) {
  constexpr int kColoursNeeded = 8;
  const char* term = std::getenv("TERM");
  const char* noColour = std::getenv("NO_COLOR");
  const bool escapes = term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  // The order of the tests matters: escapes ensures that term is neither null nor empty before
  // terminfoColours() gets it.
  const bool colour = escapes && terminalOut && (noColour == nullptr || *noColour == '\0') &&
                      terminal::terminfoColours(term) >= kColoursNeeded;
  return {escapes, colour};
}

}  // namespace terminal
