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
  return (code - 0x3000 <= 0x29) | (code - 0x3041 <= 0x96 - 0x41) | (code - 0x309B <= 0xFF - 0x9B) |
         (code - 0x4E00 <= 0x9FFF - 0x4E00) | (code - 0xFF00 <= 0x60);
}

// Columns a UTF-8 text takes (charWidth of each character; an invalid byte counts as 1).
int textWidth(std::string_view text);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);

// The text a character shows on screen: C0 controls and DEL in caret notation,
// C1 controls and invalid bytes as U+FFFD, anything else as itself.
std::string visibleText(char32_t code);

}  // namespace console
