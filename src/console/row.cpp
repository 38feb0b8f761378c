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

int Row::nextNonAscii(int column) const {
  for (; column < kColumns; column += 8) {
    uint64_t bytes;
    std::memcpy(&bytes, ascii_.data() + column, sizeof bytes);
    // Marks the zero bytes: a byte's top bit survives both steps only for 0 (ASCII bytes
    // have it clear, and only 0 borrows from it).
    constexpr uint64_t kOnes = 0x0101010101010101;
    const uint64_t zeros = (bytes - kOnes) & ~bytes & (kOnes * 0x80);
    if (zeros != 0) {
      // A borrow runs only past a zero byte, so the lowest one marked is the first zero.
      const int skip = std::endian::native == std::endian::little ? std::countr_zero(zeros) / 8
                                                                  : std::countl_zero(zeros) / 8;
      return std::min(column + skip, kColumns);
    }
  }
  return kColumns;
}

char* Row::encode(char* out, int width) const {
  int c = 0;
  for (;;) {
    const int stop = std::min(nextNonAscii(c), width);
    // The run of ASCII cells c..stop-1 is their bytes, sixteen at a time; bytes written
    // past its end are overwritten next or lie beyond the end returned.
    while (c < stop) {
      std::memcpy(out, ascii_.data() + c, 16);
      const int n = std::min(16, stop - c);
      out += n;
      c += n;
    }
    if (c >= width) return out;
    // The other cells up to the next ASCII one; a wide character's second column has
    // nothing of its own.
    for (; c < width && ascii_[c] == 0; ++c) {
      // Four bytes copied, as many kept as the first one says (none for 0).
      constexpr int8_t kLength[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 3, 4};
      const uint32_t bytes = utf8_[c];
      out[0] = static_cast<char>(bytes);
      out[1] = static_cast<char>(bytes >> 8);
      out[2] = static_cast<char>(bytes >> 16);
      out[3] = static_cast<char>(bytes >> 24);
      out += kLength[(bytes >> 4) & 0xF];
    }
    if (c >= width) return out;
  }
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
  // Nothing beyond the extent was ever written; codes_ is read only where ascii_ is 0.
  if (extent_ > 0) {
    const auto count = static_cast<size_t>(extent_);
    std::memset(ascii_.data(), ' ', count);
    std::memset(colours_.data(), NORMAL_COLOUR, count);
  }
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
