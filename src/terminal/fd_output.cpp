// Buffered output to a file descriptor.
#include "terminal/fd_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace terminal {

namespace {
// Bytes gathered before they are written; the buffer has room for as many again.
constexpr size_t kFlushSize = 1 << 16;
}  // namespace

FdOutput::FdOutput(int fd) : fd_(fd), buffer_(2 * kFlushSize) { emptied(); }

FdOutput::~FdOutput() { flush(); }

void FdOutput::emptied() {
  next_ = buffer_.data();
  roomEnd_ = buffer_.data() + buffer_.size();
  // After a closed output every commit comes to commitMore(), which drops the bytes.
  flushAt_ = closed_ ? buffer_.data() : buffer_.data() + kFlushSize;
}

char* FdOutput::reserveMore(size_t size) {
  flush();
  if (size >= buffer_.size()) {
    buffer_.resize(size + 1);
    emptied();
  }
  return next_;
}

void FdOutput::commitMore(char* end) {
  next_ = end;
  flush();
}

void FdOutput::flush() {
  const char* done = buffer_.data();
  while (!closed_ && done < next_) {
    const ssize_t n = ::write(fd_, done, static_cast<size_t>(next_ - done));
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the descriptor non-blocking: wait until it takes more.
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, -1);
    } else {
      closed_ = true;  // EPIPE or another failure: the reader is gone
      error_ = n < 0 ? errno : EIO;
    }
  }
  emptied();
}

}  // namespace terminal
