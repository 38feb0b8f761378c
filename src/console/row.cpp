// One screen row: cells written over each other, and the row's text.
#include "console/row.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace console {

namespace {

// Sixteen codes below 0x80 as sixteen bytes.
void copyAscii16(char* out, const char32_t* codes) {
  // Gathered in a local first: `out` could alias the codes, which would keep the
  // compiler from packing them sixteen at a time.
  char bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<char>(codes[i]);
  std::memcpy(out, bytes, sizeof bytes);
}

}  // namespace

Row::Row() {
  codes_.fill(kBlank);
  colours_.fill(NORMAL_COLOUR);
}

void Row::put(int column, char32_t code, int width, uint8_t colour) {
  if (marks_.empty()) {
    releaseEnds(column, column + width);
  } else {
    for (int c = column; c < column + width; ++c) {
      if (codes_[c] == kContinuation && c > 0) {
        setCode(c - 1, kBlank);
      } else if (c + 1 < kColumns && codes_[c + 1] == kContinuation) {
        setCode(c + 1, kBlank);
      }
      setCode(c, kBlank);
    }
    std::erase_if(marks_, [&](const auto& m) {
      return (m.first >= column && m.first < column + width) || codes_[m.first] == kBlank;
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

int Row::nextMultiByte(int column) const {
  for (; column < kColumns; column += 8) {
    uint64_t flags;
    std::memcpy(&flags, multiByte_.data() + column, sizeof flags);
    if (flags != 0) {
      // The flags are bytes 0 or 1; the lowest set one is the first in memory order.
      const int skip = std::endian::native == std::endian::little ? std::countr_zero(flags) / 8
                                                                  : std::countl_zero(flags) / 8;
      return std::min(column + skip, kColumns);
    }
  }
  return kColumns;
}

char* Row::encode(char* out, int width) const {
  int c = 0;
  for (;;) {
    const int stop = std::min(nextMultiByte(c), width);
    // The run of ASCII cells c..stop-1, sixteen at a time; bytes written past its end
    // are overwritten next or lie beyond the end returned.
    while (c < stop) {
      if (c + 16 <= kColumns) {
        copyAscii16(out, codes_.data() + c);
      } else {
        for (int i = 0; c + i < kColumns; ++i) out[i] = static_cast<char>(codes_[c + i]);
      }
      const int n = std::min(16, stop - c);
      out += n;
      c += n;
    }
    if (c >= width) return out;
    // Three bytes each: the wide characters of the tutor's texts (with their second
    // columns), often several in a row.
    while (c < width) {
      const char32_t code = codes_[c];
      if (code - 0x800 >= 0x10000 - 0x800) break;
      out[0] = static_cast<char>(0xE0 | (code >> 12));
      out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (code & 0x3F));
      out += 3;
      c += c + 1 < width && codes_[c + 1] == kContinuation ? 2 : 1;
    }
    if (c >= width) return out;
    // Any other cell, one at a time.
    if (const char32_t code = codes_[c]; code != kContinuation) out = encodeUtf8(out, code);
    ++c;
  }
}

void Row::appendGlyph(std::string& out, int column) const {
  const char32_t code = codes_[column];
  if (code == kContinuation) return;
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
  // Nothing beyond the extent was ever written.
  static constexpr std::array<char32_t, kColumns> kBlanks = [] {
    std::array<char32_t, kColumns> blanks{};
    blanks.fill(kBlank);
    return blanks;
  }();
  if (extent_ > 0) {
    const auto count = static_cast<size_t>(extent_);
    std::memcpy(codes_.data(), kBlanks.data(), count * sizeof(char32_t));
    std::memset(colours_.data(), NORMAL_COLOUR, count);
    std::memset(multiByte_.data(), 0, count);
  }
  marks_.clear();
  extent_ = 0;
  used_ = false;
}

int Row::visibleWidth() const {
  int width = extent_;
  while (width > 0 && codes_[width - 1] == kBlank) --width;
  return width;
}

}  // namespace console
