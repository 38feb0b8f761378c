// A zip of records read in memory through libzip; each entry read to one byte past the
// largest record at most, whatever size the zip claims for it.
#include "record/zip_entries.h"

#include <zip.h>

#include <memory>

namespace record {

namespace {

// Opens a zip held in memory and reads its files into texts or refusals. Trouble with the archive
// as a whole refuses it all, while a file that cannot be read or is too large is refused in its
// own entry, and the rest still come through.
const Refusal kDamaged = {"a zip file that cannot be read", "zip ファイルが読めません"};

struct ArchiveCloser {
  // Discarding closes the archive without writing changes back.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::variant<std::string, Refusal> entryText(zip_t* archive, zip_uint64_t index) {
  const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) return kDamaged;
  std::string text;
  char buffer[65536];
  // Stops once the text is over the limit, so it holds at most 1048576 + 65536 bytes.
  while (text.size() <= kMaxRecordBytes) {
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) return kDamaged;
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  if (text.size() > kMaxRecordBytes) {
    return Refusal{"larger than 1 MB", "1 MB をこえているので読みません"};
  }
  return text;
}

}  // namespace

bool isZip(std::string_view bytes) { return bytes.starts_with("PK\x03\x04"); }

std::variant<std::vector<ZipEntry>, Refusal> zipEntries(std::string_view bytes) {
  if (bytes.size() > kMaxZipBytes) {
    return Refusal{"a zip file larger than 50 MB", "50 MB をこえる zip ファイルは読みません"};
  }
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, so `bytes` must
  // last while the archive is open.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_error_fini(&error);
  if (source == nullptr) return kDamaged;
  zip_error_init(&error);
  const std::unique_ptr<zip_t, ArchiveCloser> archive(
      zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  zip_error_fini(&error);
  if (!archive) {
    // The archive takes over the source only when opening succeeds; after a failure it is still
    // ours to free.
    zip_source_free(source);
    return kDamaged;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  // Folders count towards the limit too, as they are skipped only later.
  if (count > kMaxZipEntries) {
    return Refusal{"a zip file of more than 200 files", "200 をこえるファイルの zip は読みません"};
  }
  std::vector<ZipEntry> entries;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    // Raw gives the name's bytes as stored, without conversion, so they need not be UTF-8.
    const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
    if (name == nullptr) return kDamaged;
    std::string entryName(name);
    if (entryName.ends_with('/')) continue;
    entries.push_back({std::move(entryName), entryText(archive.get(), index)});
  }
  return entries;
}

}  // namespace record
