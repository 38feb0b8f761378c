// Byte outputs behind the row writers: a file descriptor, or a string for tests.
#pragma once

#include <string>
#include <string_view>

namespace console {

class Output {
 public:
  virtual ~Output() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void flush() = 0;
  // True once the reading end went away (a closed pipe); later writes are dropped.
  virtual bool closed() const { return false; }
};

// Buffered writes to a file descriptor; a closed pipe or any write error closes it.
class FdOutput : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  ~FdOutput() override;
  void write(std::string_view bytes) override;
  void flush() override;
  bool closed() const override { return closed_; }

 private:
  int fd_;
  bool closed_ = false;
  std::string buffer_;
};

class StringOutput : public Output {
 public:
  void write(std::string_view bytes) override { text += bytes; }
  void flush() override {}
  std::string text;
};

}  // namespace console
