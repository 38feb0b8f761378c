// UTF-8 decoding and character widths for the screen model.
#include "screen/text.h"

#include <algorithm>
#include <iterator>

#include "screen/unicode_table.h"

namespace screen {

namespace {

// Decodes and encodes UTF-8 and finds a character's kind by binary search in kCharRanges. The
// search needs runs that are sorted and do not overlap, and charKind()'s shortcut must agree with
// the table, so both are checked at compile time. Loops over text advance by decodeAt()'s length,
// which is at least 1 even for an invalid byte, so they end.
constexpr bool sortedApart(const CharRange* first, const CharRange* last) {
  for (const CharRange* r = first; r != last; ++r) {
    if (r->first > r->last || (r + 1 != last && r->last >= (r + 1)->first)) return false;
  }
  return true;
}
static_assert(sortedApart(std::begin(kCharRanges), std::end(kCharRanges)));

// charKind answers these without the table: each lies inside one of its wide runs.
constexpr bool commonWideInTable() {
  for (const CommonWideRange& common : kCommonWideRanges) {
    // One run must hold the whole common range; a range split over two adjacent wide runs fails
    // the build too.
    const auto inside = [&](const CharRange& r) {
      return r.kind == CharKind::kWide && r.first <= common.first && common.last <= r.last;
    };
    if (std::none_of(std::begin(kCharRanges), std::end(kCharRanges), inside)) return false;
  }
  return true;
}
static_assert(commonWideInTable());

}  // namespace

CharKind charKindFromTable(char32_t code) {
  // Finds the first run that starts after `code`, so only the run before it can hold the code.
  // With no run before it, or a code past that run's end, the code is in a gap.
  const auto* it = std::upper_bound(std::begin(kCharRanges), std::end(kCharRanges), code,
                                    [](char32_t c, const CharRange& r) { return c < r.first; });
  if (it == std::begin(kCharRanges) || code > std::prev(it)->last) return CharKind::kNarrow;
  return std::prev(it)->kind;
}

Decoded decodeAt(std::string_view text, size_t pos) {
  ICHIJI_CHECK(pos < text.size());
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};
  const size_t length = kLeadLength[lead];
  // The length is checked before the loop reads any continuation byte, so a sequence cut off by
  // the end of the text is never read past it.
  if (length == 0 || pos + length > text.size()) return {kInvalidByte, 1};
  // The lead's bits of the code: 5, 4 or 3 of them.
  char32_t code = lead & (0x7Fu >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(pos + i);
    // Only the lead is consumed, so the byte that broke the sequence is decoded afresh by the next
    // call and may begin a character itself.
    if (!continuesSequence(lead, i, b)) return {kInvalidByte, 1};
    // For E3 81 82 the code goes 0x3, 0xC1, 0x3042.
    code = (code << 6) | (b & 0x3F);
  }
  return {code, length};
}

int textWidth(std::string_view text) {
  int width = 0;
  for (size_t pos = 0; pos < text.size();) {
    const Decoded d = decodeAt(text, pos);
    pos += d.length;
    width += charWidth(d.code);
  }
  return width;
}

// The caller provides up to four bytes of room and a real code point, as nothing is checked here;
// visibleText() swaps kInvalidByte for kReplacement first.
char* encodeUtf8(char* out, char32_t code) {
  if (code < 0x80) {
    *out++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *out++ = static_cast<char>(0xC0 | (code >> 6));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (code >> 12));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (code >> 18));
    *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

void appendUtf8(std::string& out, char32_t code) {
  char bytes[4];
  out.append(bytes, encodeUtf8(bytes, code));
}

std::string visibleText(char32_t code) {
  std::string out;
  if (code < 0x20) {
    out += '^';
    // A tab, 0x09, becomes 0x49, 'I'.
    out += static_cast<char>(code + 0x40);
  } else if (code == kInvalidByte) {
    appendUtf8(out, kReplacement);
  } else if (isHiddenCharacter(code)) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out = "<U+";
    // Shift 12 gives at least four digits. U+E0001 still has bits above 16, so shift becomes 16
    // and five digits come out, highest first.
    int shift = 12;
    while (shift < 20 && (code >> (shift + 4)) != 0) shift += 4;
    for (; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
    out += '>';
  } else {
    appendUtf8(out, code);
  }
  return out;
}

}  // namespace screen
