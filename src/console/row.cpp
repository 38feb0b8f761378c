// One screen row: cells written over each other, and the row's text.
#include "console/row.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "console/text.h"

namespace console {

namespace {

// Writes the UTF-8 form of a code point at `p`; returns the end.
char* encodeUtf8(char* p, char32_t code) {
  if (code < 0x80) {
    *p++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *p++ = static_cast<char>(0xC0 | (code >> 6));
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (code >> 12));
    *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (code >> 18));
    *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return p;
}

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

void Row::releaseEnds(int first, int last) {
  if (codes_[first] == kContinuation && first > 0) setCode(first - 1, kBlank);
  if (last < kColumns && codes_[last] == kContinuation) setCode(last, kBlank);
}

int Row::nextMultiByte(int column) const {
  if (column < 64) {
    if (const uint64_t bits = multiByte_[0] >> column; bits != 0) {
      return column + std::countr_zero(bits);
    }
    column = 64;
  }
  const uint64_t bits = multiByte_[1] >> (column - 64);
  return bits != 0 ? column + std::countr_zero(bits) : kColumns;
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
    const char32_t code = codes_[c++];
    if (code != kContinuation) out = encodeUtf8(out, code);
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
  codes_.fill(kBlank);
  colours_.fill(NORMAL_COLOUR);
  multiByte_ = {};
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
