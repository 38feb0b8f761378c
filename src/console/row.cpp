// One screen row: cells written over each other, and the row's text.
#include "console/row.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace console {

uint32_t Row::packUtf8(char32_t code) {
  char bytes[4] = {};
  encodeUtf8(bytes, code);
  uint32_t packed = 0;
  for (int i = 3; i >= 0; --i) packed = packed << 8 | static_cast<unsigned char>(bytes[i]);
  return code == kContinuation ? 0 : packed;
}

char32_t Row::unpackUtf8(uint32_t bytes) {
  if (bytes == 0) return kContinuation;
  char text[4];
  int length = 0;
  for (; length < 4 && (bytes >> (8 * length)) != 0; ++length) {
    text[length] = static_cast<char>(bytes >> (8 * length));
  }
  return decodeAt({text, static_cast<size_t>(length)}, 0).code;
}

Row::Row() {
  std::memset(ascii_.data(), ' ', kColumns);
  utf8_.fill(0);
  colours_.fill(NORMAL_COLOUR);
}

void Row::put(int column, char32_t code, int width, uint8_t colour) {
  if (marks_.empty()) {
    releaseEnds(column, column + width);
  } else {
    for (int c = column; c < column + width; ++c) {
      if (isContinuation(c) && c > 0) {
        setCode(c - 1, kBlank);
      } else if (c + 1 < kColumns && isContinuation(c + 1)) {
        setCode(c + 1, kBlank);
      }
      setCode(c, kBlank);
    }
    std::erase_if(marks_, [&](const auto& m) {
      return (m.first >= column && m.first < column + width) || this->code(m.first) == kBlank;
    });
  }
  setCode(column, code);
  colours_[column] = colour;
  if (width == 2) {
    setCode(column + 1, kContinuation);
    colours_[column + 1] = colour;
  }
  extent_ = std::max(extent_, column + width);
  used_ = true;
}

namespace {

// How many of the 16 bytes at `bytes` come before the first 0.
int nonZeroPrefix16(const char8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101;
    uint64_t low;
    uint64_t high;
    std::memcpy(&low, bytes, sizeof low);
    std::memcpy(&high, bytes + 8, sizeof high);
    // Marks the zero bytes (the top bit of a byte below 0x80 survives both steps only for
    // 0); a borrow runs only past a zero byte, so the lowest one marked is the first zero.
    const uint64_t lowZeros = (low - kOnes) & ~low & (kOnes * 0x80);
    if (lowZeros != 0) return std::countr_zero(lowZeros) / 8;
    const uint64_t highZeros = (high - kOnes) & ~high & (kOnes * 0x80);
    return highZeros != 0 ? 8 + std::countr_zero(highZeros) / 8 : 16;
  } else {
    int n = 0;
    while (n < 16 && bytes[n] != 0) ++n;
    return n;
  }
}

}  // namespace

char* Row::encode(char* out, int width) const {
  int c = 0;
  while (c < width) {
    // Sixteen cells' ASCII bytes copied at once, kept as far as they are ASCII and within
    // the width; bytes written past that are overwritten next or lie beyond the end returned.
    std::memcpy(out, ascii_.data() + c, 16);
    const int n = std::min(nonZeroPrefix16(ascii_.data() + c), width - c);
    out += n;
    c += n;
    // The other cells up to the next ASCII one; a wide character's second column has
    // nothing of its own, and is stepped over with the character.
    while (c < width && ascii_[c] == 0) {
      // Four bytes copied, as many kept as the first one says (none for 0).
      constexpr int8_t kLength[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 3, 4};
      const uint32_t bytes = utf8_[c];
      out[0] = static_cast<char>(bytes);
      out[1] = static_cast<char>(bytes >> 8);
      out[2] = static_cast<char>(bytes >> 16);
      out[3] = static_cast<char>(bytes >> 24);
      out += kLength[(bytes >> 4) & 0xF];
      c += 1 + static_cast<int>(isContinuation(c + 1));
    }
  }
  return out;
}

void Row::appendGlyph(std::string& out, int column) const {
  if (isContinuation(column)) return;
  const char32_t code = this->code(column);
  appendUtf8(out, code);
  for (const auto& [at, mark] : marks_) {
    if (at == column) appendUtf8(out, mark);
  }
}

void Row::appendText(std::string& out, int width) const {
  if (!marks_.empty()) {
    for (int c = 0; c < width; ++c) appendGlyph(out, c);
    return;
  }
  char buffer[kEncodeRoom];
  out.append(buffer, encode(buffer, width));
}

std::string Row::glyph(int column) const {
  std::string out;
  appendGlyph(out, column);
  return out;
}

std::string Row::text() const {
  std::string out;
  appendText(out, extent_);
  return out;
}

void Row::reset() {
  // A fixed size is set in a few stores, cheaper than a call for the extent's bytes only;
  // utf8_ is read only where ascii_ is 0.
  std::memset(ascii_.data(), ' ', kColumns);
  std::memset(colours_.data(), NORMAL_COLOUR, kColumns);
  marks_.clear();
  extent_ = 0;
  used_ = false;
}

int Row::visibleWidth() const {
  int width = extent_;
  while (width > 0 && ascii_[width - 1] == ' ') --width;
  return width;
}

}  // namespace console
