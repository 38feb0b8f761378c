// Byte outputs behind the row writers: a file descriptor, or a string for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace console {

class Output {
 public:
  virtual ~Output() = default;
  void write(std::string_view bytes);
  // Room for `size` bytes after those already written; commit() ends what was put there.
  virtual char* reserve(size_t size) = 0;
  // The bytes up to `end` (within the room of the last reserve()) are written.
  virtual void commit(const char* end) = 0;
  virtual void flush() = 0;
  // True once the reading end went away (a closed pipe); later writes are dropped.
  virtual bool closed() const { return false; }
};

// Buffered writes to a file descriptor; a closed pipe or any write error closes it.
class FdOutput : public Output {
 public:
  explicit FdOutput(int fd);
  ~FdOutput() override;
  char* reserve(size_t size) override;
  void commit(const char* end) override;
  void flush() override;
  bool closed() const override { return closed_; }
  // The errno of the write that failed; 0 while none has.
  int error() const { return error_; }

 private:
  int fd_;
  bool closed_ = false;
  int error_ = 0;
  std::vector<char> buffer_;
  size_t used_ = 0;
};

class StringOutput : public Output {
 public:
  char* reserve(size_t size) override;
  void commit(const char* end) override;
  void flush() override {}
  std::string text;
};

}  // namespace console
