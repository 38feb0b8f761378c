// Buffered output to a file descriptor.
#include "console/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace console {

namespace {
// Bytes gathered before they are written; the buffer has room for as many again.
constexpr size_t kFlushSize = 1 << 16;
}  // namespace

void Output::write(std::string_view bytes) {
  char* const p = reserve(bytes.size());
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  commit(p + bytes.size());
}

FdOutput::FdOutput(int fd) : fd_(fd), buffer_(2 * kFlushSize) {}

FdOutput::~FdOutput() { flush(); }

char* FdOutput::reserve(size_t size) {
  if (used_ + size > buffer_.size()) {
    flush();
    if (size > buffer_.size()) buffer_.resize(size);
  }
  return buffer_.data() + used_;
}

void FdOutput::commit(const char* end) {
  // After a closed output the bytes are dropped.
  used_ = closed_ ? 0 : static_cast<size_t>(end - buffer_.data());
  if (used_ >= kFlushSize) flush();
}

void FdOutput::flush() {
  size_t done = 0;
  while (!closed_ && done < used_) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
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
      error_ = n < 0 ? errno : EIO;
    }
  }
  used_ = 0;
}

char* StringOutput::reserve(size_t size) {
  const size_t used = text.size();
  text.resize(used + size);
  return text.data() + used;
}

void StringOutput::commit(const char* end) { text.resize(static_cast<size_t>(end - text.data())); }

}  // namespace console
