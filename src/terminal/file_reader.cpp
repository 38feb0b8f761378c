// Reading standard input and named files through read(2), with their errors.
#include "terminal/file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <streambuf>

#include "screen/row_writer.h"
#include "terminal/stream_reader.h"

namespace terminal {

using screen::LineReader;
using screen::Row;
using screen::RowWriter;
using screen::TypedLine;

namespace {

constexpr size_t kReadSize = 1 << 16;

// A stream buffer on a file descriptor that keeps the errno of a failed read (the
// standard file buffers throw or hide it) and reports it as the end of the input.
class FdBuffer : public std::streambuf {
 public:
  explicit FdBuffer(int fd) : fd_(fd), buffer_(kReadSize) {}
  int error() const { return error_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // A failed read is final: error_ stays set, so later calls report the end of the input without
    // reading again, and the first errno is the one kept.
    if (error_ != 0) return traits_type::eof();
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n > 0) {
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(*gptr());
      }
      // An interrupted read has taken nothing, so it is tried again; a result of 0 is the real end
      // of the input and leaves error_ at 0.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error_ = errno;
      return traits_type::eof();
    }
  }

 private:
  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace

// One open input. The member order matters: members are initialised as declared, and stream is
// built on buffer and reader on stream.
struct FileReader::Input {
  Input(std::string inputName, int inputFd, bool ownsFd, bool skipBlank)
      : name(std::move(inputName)),
        fd(inputFd),
        owned(ownsFd),
        buffer(inputFd),
        stream(&buffer),
        reader(stream, skipBlank) {}
  ~Input() {
    if (owned) ::close(fd);
  }
  std::string name;
  int fd;
  bool owned;  // opened here, closed here
  FdBuffer buffer;
  std::istream stream;
  StreamReader reader;
};

FileReader::FileReader(std::vector<std::string> names, bool stdinClosed, Report report,
                       LineReader* terminal, bool keepBlank)
    : names_(std::move(names)),
      skipBlank_(!keepBlank),
      stdinClosed_(stdinClosed),
      report_(std::move(report)),
      terminal_(terminal) {
  if (names_.empty()) names_.push_back("-");
}

FileReader::~FileReader() = default;

bool FileReader::openNext() {
  // next_ moves on before the name is tried, so an input that fails is reported once and not tried
  // again. With names "a" and "-", where "a" cannot be opened, next_ goes from 0 to 1, "a" is
  // reported, and the second pass takes standard input.
  while (next_ < names_.size()) {
    const std::string& name = names_[next_++];
    if (name == "-") {
      if (stdinClosed_) {
        failed_ = true;
        report_(name, EBADF);
        continue;
      }
      current_ = std::make_unique<Input>(name, STDIN_FILENO, false, skipBlank_);
      return true;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      failed_ = true;
      report_(name, errno);
      continue;
    }
    current_ = std::make_unique<Input>(name, fd, true, skipBlank_);
    return true;
  }
  return false;
}

// Loops until an input gives a line or none is left. An input that runs out is dropped and the
// next pass opens another, so the caller sees one run of lines across all the names.
std::optional<TypedLine> FileReader::readLine(RowWriter& writer, const Row& promptRow) {
  for (;;) {
    if (!current_) {
      // What the tutor wrote so far is shown before a message about the next input.
      writer.flush();
      if (!openNext()) return std::nullopt;
    }
    std::optional<TypedLine> line = onTerminal() ? terminal_->readLine(writer, promptRow)
                                                 : current_->reader.readLine(writer, promptRow);
    // The terminal's reader was not given skipBlank_, unlike the StreamReader inside Input, so its
    // blank lines are dropped here and the prompt is given again.
    if (line && onTerminal() && skipBlank_ && screen::isPassedOver(*line)) continue;
    if (line) return line;
    // Asked only once the reader has no more lines, which tells a failed read from a plain end. On
    // the terminal this buffer is never read, so its error stays 0.
    if (const int error = current_->buffer.error(); error != 0) {
      failed_ = true;
      writer.flush();
      report_(current_->name, error);
    }
    // Closes the descriptor if it was opened here.
    current_.reset();
  }
}

// The reference points into the current input, so it holds only until readLine() drops that input.
const std::string& FileReader::inputName() const {
  static const std::string kNone;
  return current_ ? current_->name : kNone;
}

bool FileReader::onTerminal() const { return terminal_ && current_ && current_->name == "-"; }

bool FileReader::ready() const { return current_ && !onTerminal() && current_->reader.ready(); }

bool FileReader::echoes() const { return onTerminal() && terminal_->echoes(); }

}  // namespace terminal
