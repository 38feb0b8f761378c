// ichiji --class: the records read from their files and counted into the class table.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <variant>

#include "app/report.h"
#include "host/console_run.h"
#include "host/record_file.h"
#include "record/class_table.h"

namespace host {

namespace {

// Up to kMaxRecordBytes + 1 bytes of `path`; the errno when it cannot be read.
std::variant<std::string, int> readHead(const std::string& path) {
  const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  std::string text;
  char buffer[65536];
  int error = 0;
  while (text.size() <= record::kMaxRecordBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  if (error != 0) return error;
  return text;
}

// Reports `path` passed over for `refusal`: the English line, then the Japanese one.
void reportRefusal(const std::string& path, const record::Refusal& refusal) {
  const std::string name = record::shown(path);
  app::report(name + ": " + record::shown(refusal.english));
  app::report(name + ": " + record::shown(refusal.japanese));
}

}  // namespace

int runClass(const app::CommandLine& command, bool stdoutClosed) {
  record::ClassBuilder builder;
  int status = 0;
  for (const std::string& path : command.files) {
    const std::variant<std::string, int> text = readHead(path);
    if (const int* error = std::get_if<int>(&text)) {
      reportInputError(record::shown(path), *error);
      status = app::kFileError;
      continue;
    }
    const auto read = record::readRecord(std::get<std::string>(text));
    if (const record::Refusal* refusal = std::get_if<record::Refusal>(&read)) {
      reportRefusal(path, *refusal);
      status = app::kFileError;
      continue;
    }
    builder.add(std::get<record::ReadRecord>(read));
  }
  const record::ClassTable table = builder.table();
  const std::string out = command.csvFormat ? record::classCsv(table) : record::classText(table);
  const int written = writeOut(out, stdoutClosed);
  return written != 0 ? written : status;
}

}  // namespace host
