// Buffered output to a file descriptor, behind the terminal's and the pipe's row writers.
#pragma once

#include <vector>

#include "screen/output.h"

namespace terminal {

// Buffered writes to a file descriptor; a closed pipe or any write error closes it.
class FdOutput : public screen::Output {
 public:
  explicit FdOutput(int fd);
  ~FdOutput() override;
  void flush() override;
  bool closed() const override { return closed_; }
  // The errno of the write that failed; 0 while none has.
  int error() const { return error_; }

 private:
  char* reserveMore(size_t size) override;
  void commitMore(char* end) override;
  // Points the buffer pointers at buffer_, with nothing in it.
  void emptied();

  int fd_;
  bool closed_ = false;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace terminal
