// Buffered output to a file descriptor.
#include "console/output.h"

#include <cerrno>
#include <unistd.h>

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
    } else {
      closed_ = true;  // EPIPE or another failure: the reader is gone
    }
  }
  buffer_.clear();
}

}  // namespace console
