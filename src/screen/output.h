// Byte outputs behind the row writers: the interface, and a string for tests and hosts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/check.h"

namespace screen {

class Output {
 public:
  virtual ~Output() = default;
  void write(std::string_view bytes);
  // Room for `size` bytes after those already written; commit() ends what was put there.
  char* reserve(size_t size) {
    return size < static_cast<size_t>(roomEnd_ - next_) ? next_ : reserveMore(size);
  }
  // The bytes up to `end` (within the room of the last reserve()) are written.
  void commit(char* end) {
    ICHIJI_CHECK(next_ == nullptr || (next_ <= end && end <= roomEnd_));
    if (flushAt_ != nullptr && end < flushAt_) {
      next_ = end;
    } else {
      commitMore(end);
    }
  }
  virtual void flush() = 0;
  // True once the reading end went away (a closed pipe); later writes are dropped.
  virtual bool closed() const { return false; }

 protected:
  // reserve() and commit() where the room below is too small or the bytes reach flushAt_;
  // an output that sets none of the pointers gets every call here.
  virtual char* reserveMore(size_t size) = 0;
  virtual void commitMore(char* end) = 0;
  // A buffer that reserve() and commit() use without a call: bytes go at next_, there is
  // room up to roomEnd_, and a commit at or past flushAt_ is handed to commitMore().
  // Inline because every row goes through them.
  char* next_ = nullptr;
  char* roomEnd_ = nullptr;
  char* flushAt_ = nullptr;
};

// The bytes in a string, for tests and for a host that hands them on at its flush().
class StringOutput : public Output {
 public:
  void flush() override {}
  std::string text;

 protected:
  char* reserveMore(size_t size) override;
  void commitMore(char* end) override;
};

}  // namespace screen
