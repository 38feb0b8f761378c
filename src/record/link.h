// The practice record as a link, `index.html#r=...`: its JSON compressed by raw deflate
// (RFC 1951) in base64url without padding, as the page hands a record in; and the records
// of a text of such links (a class tool's messages pasted into a file).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "record/record.h"

namespace record {

// What follows "#r=" in a link.
inline constexpr std::string_view kLinkMark = "#r=";
// The longest link read: 1 MB.
inline constexpr size_t kMaxLinkBytes = 1 << 20;

// The part after "#r=" for `json` (a record's text).
std::string linkPayload(std::string_view json);

// The record's text that the part after "#r=" holds; refused when it is over
// kMaxLinkBytes, not base64url, not raw deflate, or over kMaxRecordBytes once inflated.
std::variant<std::string, Refusal> linkText(std::string_view payload);

// Each "#r=" of `text` (whatever comes before it on its line), with its line's number
// (from 1) and the base64url characters after it.
struct FoundLink {
  int line;
  std::string_view payload;
};
std::vector<FoundLink> findLinks(std::string_view text);

}  // namespace record
