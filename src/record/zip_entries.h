// The files inside a .zip of records (a class tool's download of what was handed in), read
// with their sizes bounded: the zip, the number of its entries and each entry.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "record/record.h"

namespace record {

// The largest zip read, and the most entries it may have.
inline constexpr size_t kMaxZipBytes = 50 << 20;
inline constexpr int kMaxZipEntries = 200;

// Whether `bytes` start as a zip file does.
bool isZip(std::string_view bytes);

// One file of the zip: its name as stored (bytes that are not UTF-8 are shown as U+FFFD
// by record::shown) and its text, or why it was not read (over kMaxRecordBytes, damaged).
struct ZipEntry {
  std::string name;
  std::variant<std::string, Refusal> text;
};

// The files of the zip `bytes`, folders left out; refused when it is over kMaxZipBytes, has
// more than kMaxZipEntries entries or is not a zip that can be read.
std::variant<std::vector<ZipEntry>, Refusal> zipEntries(std::string_view bytes);

}  // namespace record
