// The tutor's constant texts decoded into cells when the program is compiled, so that
// writing one copies its cells instead of decoding it character by character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/row.h"
#include "screen/text.h"

namespace screen {

// A constant text as the cells it fills: what Row keeps per cell, for `columns` cells.
struct CellRun {
  const char8_t* ascii;  // a cell's byte when it is ASCII, 0 otherwise
  const uint32_t* utf8;  // a wide character's UTF-8 bytes, 0 for its second column
  int columns;
  std::string_view text;  // the text itself, for what the cells cannot be copied into
  // text is followed by kTextPadding more bytes that may be read, so that it can be copied
  // in blocks of that size.
  static constexpr size_t kTextPadding = 64;
};

// A string literal (or a constant array of its form, ending in a NUL) of printable ASCII
// and the common wide characters (isCommonWide) as cells; any other character fails to
// compile.
template <size_t N>
class CellText {
 public:
  consteval CellText(const char (&text)[N]) : text_{} { decode(text); }
  consteval CellText(const std::array<char, N>& text) : text_{} { decode(text.data()); }

  constexpr operator CellRun() const {
    // Without a wide character no utf8_ entry is needed: an ASCII cell's is never read.
    return {ascii_.data(), wide_ ? utf8_.data() : nullptr, columns_, {text_.data(), N - 1}};
  }
  int columns() const { return columns_; }

 private:
  consteval void decode(const char* text) {
    for (size_t i = 0; i + 1 < N; ++i) text_[i] = text[i];
    size_t p = 0;
    while (p + 1 < N) {
      const auto byte = static_cast<unsigned char>(text[p]);
      if (printableAsciiAt(text + p) != 0) {
        ascii_[columns_] = static_cast<char8_t>(byte);
        utf8_[columns_] = 0;
        ++columns_;
        ++p;
        continue;
      }
      if (commonWideAt(text + p, text + N - 1) == 0) notACellCharacter();
      wide_ = true;
      ascii_[columns_] = 0;
      utf8_[columns_] = packUtf8(text + p, 3);
      ascii_[columns_ + 1] = 0;
      utf8_[columns_ + 1] = 0;
      columns_ += 2;
      p += 3;
    }
  }

  // Not constexpr: reaching it stops the compile-time evaluation with an error.
  static void notACellCharacter() {}

  std::array<char, N + CellRun::kTextPadding> text_;
  // A text of N - 1 bytes takes at most N - 1 columns.
  std::array<char8_t, N> ascii_{};
  std::array<uint32_t, N> utf8_{};
  int columns_ = 0;
  bool wide_ = false;
};

template <size_t N>
struct CellLiteral {
  consteval CellLiteral(const char (&text)[N]) {
    for (size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  char chars[N];
};

// One CellText per distinct literal, in read-only data.
template <CellLiteral L>
inline constexpr CellText<sizeof L.chars> kCellText{L.chars};

inline namespace literals {
// "text"_cells: the literal as a CellText.
template <CellLiteral L>
constexpr const auto& operator""_cells() {
  return kCellText<L>;
}
}  // namespace literals

}  // namespace screen
