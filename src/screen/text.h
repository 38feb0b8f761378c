// UTF-8 decoding and the column width of a character on the console.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/check.h"

namespace screen {

// Marks a byte that is not part of valid UTF-8; it stands for one character of its own.
constexpr char32_t kInvalidByte = 0xFFFFFFFF;
constexpr char32_t kReplacement = 0xFFFD;

// One decoded character: its code point (or kInvalidByte) and its bytes in the text.
struct Decoded {
  char32_t code;
  size_t length;
};

// The bytes of the UTF-8 sequence that a byte of 0x80 or more leads: 2 to 4, and 0 for a
// byte that leads none (a continuation byte, C0, C1, F5..FF). 0 for ASCII, which is a
// character of one byte, and for 0 as packUtf8 keeps a wide character's second column.
inline constexpr auto kLeadLength = [] {
  std::array<uint8_t, 256> lengths{};
  for (int lead = 0xC2; lead <= 0xF4; ++lead)
    lengths[lead] = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : 4;
  return lengths;
}();

// Whether `b` may stand at `index` (1 to 3) of a sequence that `lead` leads: a continuation
// byte, and after the lead one that makes no overlong form, no surrogate and nothing above
// U+10FFFF.
constexpr bool continuesSequence(unsigned char lead, size_t index, unsigned char b) {
  if (index == 1) {
    switch (lead) {
      case 0xE0:
        return b >= 0xA0 && b <= 0xBF;
      case 0xED:
        return b >= 0x80 && b <= 0x9F;
      case 0xF0:
        return b >= 0x90 && b <= 0xBF;
      case 0xF4:
        return b >= 0x80 && b <= 0x8F;
      default:
        break;
    }
  }
  return (b & 0xC0) == 0x80;
}

// Decodes the character at `pos` (pos < text.size()); overlong forms, surrogates,
// values above U+10FFFF and cut sequences yield kInvalidByte with length 1.
Decoded decodeAt(std::string_view text, size_t pos);

// Kana, CJK ideographs and full-width forms: wide, and most of the wide characters the
// tutor writes, so they are answered from one bit each, without a search.
struct CommonWideRange {
  char32_t first;
  char32_t last;
};
inline constexpr CommonWideRange kCommonWideRanges[] = {
    {0x3000, 0x3029}, {0x3041, 0x3096}, {0x309B, 0x30FF}, {0x4E00, 0x9FFF}, {0xFF01, 0xFF60}};
// A bit per code point below U+10000, set for those in kCommonWideRanges.
inline constexpr auto kCommonWideBits = [] {
  std::array<uint64_t, 0x10000 / 64> bits{};
  for (const auto& range : kCommonWideRanges) {
    for (char32_t code = range.first; code <= range.last; ++code) {
      bits[code / 64] |= uint64_t{1} << (code % 64);
    }
  }
  return bits;
}();
constexpr bool isCommonWide(char32_t code) {
  return code < 0x10000 && ((kCommonWideBits[code / 64] >> (code % 64)) & 1) != 0;
}

// The code of the character at `p` when it is printable ASCII; 0 otherwise.
constexpr char32_t printableAsciiAt(const char* p) {
  const auto byte = static_cast<unsigned char>(*p);
  return static_cast<unsigned char>(byte - 0x20) < 0x5F ? byte : 0;
}

// The top bit of each byte of `bytes` (a word of 4 or 8 of them) that is not printable
// ASCII from kFirst on (0x20, or 0x21 to count the blank out too), and maybe of bytes after
// it; 0 when every byte is. Per byte: the top bit set, below kFirst (adding 0x80 - kFirst
// leaves the top bit clear), or 0x7F (adding 1 sets it). A carry out of a byte comes only
// from one with its top bit set, which is marked itself.
template <unsigned kFirst = 0x20, class Word>
constexpr Word unprintableBytes(Word bytes) {
  static_assert(kFirst == 0x20 || kFirst == 0x21);
  constexpr auto kOnes = static_cast<Word>(0x0101010101010101);
  constexpr auto kToTop = static_cast<Word>(kOnes * (0x80 - kFirst));
  return static_cast<Word>((bytes | ~(bytes + kToTop) | (bytes + kOnes)) & (kOnes * 0x80));
}

// The code of the wide character at `p` (p < end) when it is one of isCommonWide's,
// three bytes of UTF-8; 0 otherwise. Overlong forms (below U+0800) and surrogates are
// never among them.
constexpr char32_t commonWideAt(const char* p, const char* end) {
  const auto byte = static_cast<unsigned char>(*p);
  if ((byte & 0xF0) != 0xE0 || end - p < 3) return 0;
  const auto b1 = static_cast<unsigned char>(p[1]);
  const auto b2 = static_cast<unsigned char>(p[2]);
  if ((((b1 << 8) | b2) & 0xC0C0) != 0x8080) return 0;
  const char32_t code =
      (char32_t{byte & 0x0Fu} << 12) | (char32_t{b1 & 0x3Fu} << 6) | char32_t{b2 & 0x3Fu};
  return isCommonWide(code) ? code : 0;
}

// A character's UTF-8 bytes (`length`, one to four, at `bytes`) in one number, the first in
// the lowest byte: how a row keeps a cell that is not ASCII, so that writing it out is a
// copy.
constexpr uint32_t packUtf8(const char* bytes, int length) {
  uint32_t packed = 0;
  for (int i = length - 1; i >= 0; --i) packed = packed << 8 | static_cast<unsigned char>(bytes[i]);
  return packed;
}
// Writes the four bytes of packUtf8's `packed` (of a character that is not ASCII) at `out`
// and returns how many of them are the character's; 0 for 0, a wide character's second
// column.
inline int unpackUtf8(uint32_t packed, char* out) {
  ICHIJI_CHECK(packed == 0 || (packed & 0xC0) == 0xC0);
  out[0] = static_cast<char>(packed);
  out[1] = static_cast<char>(packed >> 8);
  out[2] = static_cast<char>(packed >> 16);
  out[3] = static_cast<char>(packed >> 24);
  return kLeadLength[packed & 0xFF];
}

// Columns a UTF-8 text takes (charWidth of each character; an invalid byte counts as 1).
int textWidth(std::string_view text);

// Writes the UTF-8 form of a code point (one to four bytes) at `out`; returns the end.
char* encodeUtf8(char* out, char32_t code);
// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);

// How a character is shown: as itself in one column or in two, or hidden (visibleText
// shows its code point) and counted as no column.
enum class CharKind : uint8_t { kNarrow, kWide, kHidden };
// A run of code points of one kind in the generated table (screen/unicode_table.h).
struct CharRange {
  char32_t first;
  char32_t last;
  CharKind kind;
};

// The plain lookup: a binary search of the generated table; kNarrow for what it leaves out
// (C0 controls and kInvalidByte among them).
CharKind charKindFromTable(char32_t code);
// charKindFromTable's answer, with printable ASCII and isCommonWide's characters answered
// without a search.
inline CharKind charKind(char32_t code) {
  if (code - 0x20 < 0x5F) return CharKind::kNarrow;
  if (isCommonWide(code)) return CharKind::kWide;
  return charKindFromTable(code);
}

// Columns a character takes: 2 for East Asian Wide and Fullwidth, 0 for a hidden
// character, 1 otherwise.
inline int charWidth(char32_t code) {
  const CharKind kind = charKind(code);
  return kind == CharKind::kWide ? 2 : kind == CharKind::kHidden ? 0 : 1;
}

// A character that changes how a terminal draws what follows it, or that cannot be seen:
// DEL and the C1 controls, the format characters (Cf: U+00AD, the direction marks and
// isolates, U+FEFF, ...), the line and paragraph separators (Zl, Zp) and the combining
// marks (Mn, Me). C0 controls are not among them: visibleText shows them in caret notation.
inline bool isHiddenCharacter(char32_t code) { return charKind(code) == CharKind::kHidden; }

// The text a character shows on screen: C0 controls in caret notation ("^I"), the hidden
// characters as their code point in angle brackets, four hex digits or more ("<U+202E>",
// "<U+E0001>"), invalid bytes as U+FFFD, anything else as itself.
std::string visibleText(char32_t code);
// True when visibleText(code) is the character itself.
inline bool isShownAsItself(char32_t code) {
  return code >= 0x20 && code != kInvalidByte && !isHiddenCharacter(code);
}

}  // namespace screen
