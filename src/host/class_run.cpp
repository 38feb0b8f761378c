// ichiji --class: the records read from their files (a record, a text of links to records,
// or a zip of either) and counted into the class table.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <variant>
#include <vector>

#include "app/report.h"
#include "host/console_run.h"
#include "host/record_file.h"
#include "record/class_table.h"
#include "record/link.h"
#include "record/zip_entries.h"

namespace host {

namespace {

// The most of a file read: a zip or a text of links may hold a class's records.
constexpr size_t kMaxFileBytes = record::kMaxZipBytes;

// Up to kMaxFileBytes + 1 bytes of `path`; the errno when it cannot be read.
std::variant<std::string, int> readHead(const std::string& path) {
  const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  std::string text;
  char buffer[65536];
  int error = 0;
  while (text.size() <= kMaxFileBytes) {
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

// Adds the record of `text` to `builder`; false, reported as `name`'s, when it is refused.
bool addRecord(record::ClassBuilder& builder, const std::string& name, std::string_view text) {
  const auto read = record::readRecord(text);
  if (const record::Refusal* refusal = std::get_if<record::Refusal>(&read)) {
    reportRefusal(name, *refusal);
    return false;
  }
  builder.add(std::get<record::ReadRecord>(read));
  return true;
}

// Whether `text` is a text of links rather than a record: it has "#r=" and does not start
// (after a BOM and blanks) as a JSON object does.
bool isLinks(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const size_t first = text.find_first_not_of(" \t\r\n");
  const bool object = first != std::string_view::npos && text[first] == '{';
  return !object && text.find(record::kLinkMark) != std::string_view::npos;
}

// Adds each link's record of `text`, a refused one reported as "PATH:LINE"; false when any
// was refused.
bool addLinks(record::ClassBuilder& builder, const std::string& path, std::string_view text) {
  bool good = true;
  for (const record::FoundLink& link : record::findLinks(text)) {
    const std::string name = path + ":" + std::to_string(link.line);
    const auto json = record::linkText(link.payload);
    if (const record::Refusal* refusal = std::get_if<record::Refusal>(&json)) {
      reportRefusal(name, *refusal);
      good = false;
      continue;
    }
    good = addRecord(builder, name, std::get<std::string>(json)) && good;
  }
  return good;
}

// Adds the records of a file's `text`, a record or a text of links, reported as `name`'s.
bool addText(record::ClassBuilder& builder, const std::string& name, std::string_view text) {
  return isLinks(text) ? addLinks(builder, name, text) : addRecord(builder, name, text);
}

// Adds the records of the files in the zip `bytes`, each reported as "PATH:ENTRY".
bool addZip(record::ClassBuilder& builder, const std::string& path, std::string_view bytes) {
  const auto entries = record::zipEntries(bytes);
  if (const record::Refusal* refusal = std::get_if<record::Refusal>(&entries)) {
    reportRefusal(path, *refusal);
    return false;
  }
  bool good = true;
  for (const record::ZipEntry& entry : std::get<std::vector<record::ZipEntry>>(entries)) {
    const std::string name = path + ":" + entry.name;
    if (const record::Refusal* refusal = std::get_if<record::Refusal>(&entry.text)) {
      reportRefusal(name, *refusal);
      good = false;
      continue;
    }
    good = addText(builder, name, std::get<std::string>(entry.text)) && good;
  }
  return good;
}

}  // namespace

int runClass(const app::CommandLine& command, bool stdoutClosed) {
  record::ClassBuilder builder;
  int status = 0;
  for (const std::string& path : command.files) {
    const std::variant<std::string, int> read = readHead(path);
    if (const int* error = std::get_if<int>(&read)) {
      reportInputError(record::shown(path), *error);
      status = app::kFileError;
      continue;
    }
    const std::string& text = std::get<std::string>(read);
    const bool good = record::isZip(text)            ? addZip(builder, path, text)
                      : text.size() <= kMaxFileBytes ? addText(builder, path, text)
                                                     : addRecord(builder, path, text);
    if (!good) status = app::kFileError;
  }
  const record::ClassTable table = builder.table();
  const std::string out = command.csvFormat ? record::classCsv(table) : record::classText(table);
  const int written = writeOut(out, stdoutClosed);
  return written != 0 ? written : status;
}

}  // namespace host
