// UTF-8 decoding and the column width of a character on the console.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Marks a byte that is not part of valid UTF-8; it stands for one character of its own.
constexpr char32_t kInvalidByte = 0xFFFFFFFF;
constexpr char32_t kReplacement = 0xFFFD;

// One decoded character: its code point (or kInvalidByte) and its bytes in the text.
struct Decoded {
  char32_t code;
  size_t length;
};

// Decodes the character at `pos` (pos < text.size()); overlong forms, surrogates,
// values above U+10FFFF and cut sequences yield kInvalidByte with length 1.
Decoded decodeAt(std::string_view text, size_t pos);

// Columns a character takes: 2 for East Asian Wide and Fullwidth, 0 for combining
// marks and other zero-width characters, 1 otherwise.
int charWidth(char32_t code);

// Kana, CJK ideographs and full-width forms: wide, and most of the wide characters the
// tutor writes, so they are answered without a table search.
inline bool isCommonWide(char32_t code) {
  // Every range tested, without a branch for each: which one holds differs from one
  // character to the next.
  return (code - 0xFF00 <= 0x60) | (code - 0x3000 <= 0x29) | (code - 0x3041 <= 0x96 - 0x41) |
         (code - 0x309B <= 0xFF - 0x9B) | (code - 0x4E00 <= 0x9FFF - 0x4E00);
}

// The code of the character at `p` when it is printable ASCII; 0 otherwise.
inline char32_t printableAsciiAt(const char* p) {
  const auto byte = static_cast<unsigned char>(*p);
  return static_cast<unsigned char>(byte - 0x20) < 0x5F ? byte : 0;
}

// The code of the wide character at `p` (p < end) when it is one of isCommonWide's,
// three bytes of UTF-8; 0 otherwise. Leads E3..EF other than ED with two continuation
// bytes are never overlong or surrogates.
inline char32_t commonWideAt(const char* p, const char* end) {
  const auto byte = static_cast<unsigned char>(*p);
  if (byte < 0xE3 || byte > 0xEF || byte == 0xED || end - p < 3) return 0;
  const auto b1 = static_cast<unsigned char>(p[1]);
  const auto b2 = static_cast<unsigned char>(p[2]);
  if ((((b1 << 8) | b2) & 0xC0C0) != 0x8080) return 0;
  const char32_t code =
      (char32_t{byte & 0x0Fu} << 12) | (char32_t{b1 & 0x3Fu} << 6) | char32_t{b2 & 0x3Fu};
  return isCommonWide(code) ? code : 0;
}

// Columns a UTF-8 text takes (charWidth of each character; an invalid byte counts as 1).
int textWidth(std::string_view text);

// Writes the UTF-8 form of a code point (one to four bytes) at `out`; returns the end.
char* encodeUtf8(char* out, char32_t code);
// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);

// The text a character shows on screen: C0 controls and DEL in caret notation,
// C1 controls and invalid bytes as U+FFFD, anything else as itself.
std::string visibleText(char32_t code);

}  // namespace console
