// Buffered output to a file descriptor.
#include "console/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

FdOutput::~FdOutput() { flush(); }

void FdOutput::write(std::string_view bytes) {
  if (closed_) return;
  buffer_ += bytes;
  if (buffer_.size() >= kBufferSize) flush();
}

void FdOutput::flush() {
  size_t done = 0;
  while (!closed_ && done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the descriptor non-blocking: wait until it takes more.
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, -1);
    } else {
      closed_ = true;  // EPIPE or another failure: the reader is gone
    }
  }
  buffer_.clear();
}

}  // namespace console
