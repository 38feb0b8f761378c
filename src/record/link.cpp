// Records as links: zlib's raw deflate and base64url, with the size of what is inflated
// bounded so that a small link cannot fill the memory.
#include "record/link.h"

#include <zlib.h>

#include <array>

namespace record {

namespace {

// Packs a record's JSON into the text of a link and unpacks it again. linkPayload deflates and
// then encodes; linkText undoes the two steps in reverse, checking size before decoding and again
// after inflating. findLinks cuts payloads out of longer text without decoding them, using the
// same table of characters as the decoder.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int, 256> kValues = [] {
  std::array<int, 256> values{};
  // 0 is the value of 'A', so characters outside the alphabet need -1 to be told apart.
  values.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return values;
}();

// Bits queue up in `bits`, and the low `count` of them are still to be written. The byte "M" (77)
// gives 19, 'T', and leaves the two bits 01, which are filled with zeros to 16, 'Q': "TQ".
std::string base64url(std::string_view bytes) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const char ch : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(ch);
    count += 8;
    while (count >= 6) {
      count -= 6;
      out += kAlphabet[(bits >> count) & 63];
    }
  }
  if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
  return out;
}

// The bytes of base64url text without padding; nothing when it is not.
std::variant<std::string, Refusal> unbase64url(std::string_view text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const char ch : text) {
    const int value = kValues[static_cast<unsigned char>(ch)];
    if (value < 0) return Refusal{"a link that is not base64url", "リンクの形がおかしいです"};
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    // For "TQ" the 12 bits are 1232; shifted right by 4 they give 77, "M". The 4 bits left over
    // are dropped.
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

const Refusal kTooLarge = {"larger than 1 MB", "1 MB をこえているので読みません"};
const Refusal kNotDeflate = {"a link cut short or damaged",
                             "リンクがとちゅうで切れているか、こわれています"};

}  // namespace

std::string linkPayload(std::string_view json) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is the most the output can take, so a single deflate call with Z_FINISH has room
  // to end the stream.
  std::string out(deflateBound(&z, json.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(json.data()));
  z.avail_in = static_cast<uInt>(json.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return base64url(out);
}

std::variant<std::string, Refusal> linkText(std::string_view payload) {
  if (payload.size() > kMaxLinkBytes) return kTooLarge;
  std::variant<std::string, Refusal> bytes = unbase64url(payload);
  if (const Refusal* refusal = std::get_if<Refusal>(&bytes)) return *refusal;
  std::string& in = std::get<std::string>(bytes);
  z_stream z{};
  // The window bits must be negative as in linkPayload: raw deflate has no zlib header to read.
  if (inflateInit2(&z, -15) != Z_OK) return kNotDeflate;
  z.next_in = reinterpret_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  // One byte more than a record may have: a link that inflates past it is refused.
  std::string out(kMaxRecordBytes + 1, '\0');
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  const size_t size = z.total_out;
  inflateEnd(&z);
  // Comes before the status check: an oversized record fills the buffer before its stream ends,
  // and would otherwise be reported as damaged.
  if (size > kMaxRecordBytes) return kTooLarge;
  if (status != Z_STREAM_END) return kNotDeflate;
  out.resize(size);
  return out;
}

std::vector<FoundLink> findLinks(std::string_view text) {
  std::vector<FoundLink> links;
  int line = 1;
  size_t lineStart = 0;
  for (size_t at = text.find(kLinkMark); at != std::string_view::npos;
       at = text.find(kLinkMark, at)) {
    for (size_t nl = text.find('\n', lineStart); nl != std::string_view::npos && nl < at;
         nl = text.find('\n', lineStart)) {
      ++line;
      lineStart = nl + 1;
    }
    at += kLinkMark.size();
    size_t end = at;
    while (end < text.size() && kValues[static_cast<unsigned char>(text[end])] >= 0) ++end;
    // The payload is a view into `text`, which must outlive the links; it may be empty.
    links.push_back({line, text.substr(at, end - at)});
    at = end;
  }
  return links;
}

}  // namespace record
