// One screen row: cells written over each other, and the row's text.
#include "screen/row.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen {

uint32_t Row::packCode(char32_t code) {
  if (code == kContinuation) return 0;
  char bytes[4];
  return packUtf8(bytes, static_cast<int>(encodeUtf8(bytes, code) - bytes));
}

char32_t Row::codeOf(uint32_t packed) {
  if (packed == 0) return kContinuation;
  char text[4];
  const int length = unpackUtf8(packed, text);
  return decodeAt({text, static_cast<size_t>(length)}, 0).code;
}

Row::Row() {
  std::memset(ascii_.data(), ' ', kColumns);
  utf8_.fill(0);
  colours_.fill(NORMAL_COLOUR);
}

void Row::put(int column, char32_t code, int width, uint8_t colour) {
  ICHIJI_CHECK(width == 1 || width == 2);
  checkRun(column, width);
  bool cutAtStart = false;
  if (marks_.empty()) {
    cutAtStart = beginRun(column);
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
  endRun(column, cutAtStart, column + width);
}

namespace {

// Bit i is set where bytes[i] is 0, for the 64 bytes at `bytes`.
uint64_t zeroBytes(const char8_t* bytes) {
  constexpr int count = 64;
  uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (int i = 0; i < count; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zero)));
    mask |= uint64_t{bits} << i;
  }
#else
  for (int i = 0; i < count; ++i) mask |= uint64_t{bytes[i] == 0} << i;
#endif
  return mask;
}

// Whether the `count` cell pairs at `cells` (utf8_ entries) are each a character of three
// bytes followed by its second column; one branch for all of them.
bool areWideOfThree(const uint32_t* cells, int count) {
  uint32_t differ = 0;
  for (int i = 0; i < 2 * count; i += 2) differ |= ((cells[i] & 0xF0) ^ 0xE0) | cells[i + 1];
  return differ == 0;
}

}  // namespace

char* Row::encode(char* out, int width) const {
  // The rule is its callers' to keep (appendText, PipeWriter::writeRows): a check here, even
  // one compiled to nothing, changes how the compiler lays out the hottest loop of output.
  if (!others_) {
    // A row of ASCII is its own text: 80 bytes copied whatever the width.
    static_assert(kColumns <= 80 && kEncodeRoom >= 80);
    std::memcpy(out, ascii_.data(), 80);
    return out + width;
  }
  int first = 0;
  if (leadColumns_ != 0 && leadColumns_ <= width) {
    // 64 bytes at once, more than nearly every heading has, then sixteen at a time: a call
    // to memcpy, or a loop for every row, costs more here.
    const auto bytes = static_cast<int>(lead_.size());
    std::memcpy(out, lead_.data(), 64);
    for (int i = 64; i < bytes; i += 16) std::memcpy(out + i, lead_.data() + i, 16);
    out += bytes;
    first = leadColumns_;
  }
  // The columns are taken 64 at a time, with one bit per column saying where ASCII cells
  // are, so that a run's length is one count of bits and no loop looks at each cell.
  for (; first < width; first += 64) {
    const int last = std::min(width, first + 64);
    // 64 columns from any first one lie within the bytes past the last column; the bits
    // from `last` on are not looked at.
    static_assert(sizeof ascii_ >= kColumns - 1 + 64);
    const uint64_t others = zeroBytes(ascii_.data() + first);
    int c = first;
    while (true) {
      // A run of ASCII cells (often none or a few), at most the 64 columns of the block,
      // copied as 64 bytes whatever its length, so that no branch depends on it: bytes
      // copied past its end are overwritten next or lie beyond the end returned.
      const int ascii = std::min(std::countr_zero(others >> (c - first)), last - c);
      std::memcpy(out, ascii_.data() + c, 64);
      out += ascii;
      c += ascii;
      if (c == last) break;
      // The other cells up to the next ASCII one.
      const int end = std::min(c + std::countr_one(others >> (c - first)), last);
      while (c < end) {
        // Nearly all of them are the common wide characters: three bytes, then the second
        // column, which has nothing of its own. Two of them are checked and copied at once.
        for (; c + 4 <= end && areWideOfThree(&utf8_[c], 2); c += 4, out += 6) {
          unpackUtf8(utf8_[c], out);
          unpackUtf8(utf8_[c + 2], out + 3);
        }
        if (c + 2 <= end && areWideOfThree(&utf8_[c], 1)) {
          unpackUtf8(utf8_[c], out);
          out += 3;
          c += 2;
          continue;
        }
        if (c == end) break;
        out += unpackUtf8(utf8_[c], out);
        ++c;
      }
      if (c == last) break;
    }
  }
  return out;
}

void Row::appendGlyph(std::string& out, int column) const {
  checkColumn(column);
  if (isContinuation(column)) return;
  const char32_t code = this->code(column);
  appendUtf8(out, code);
  for (const auto& [at, mark] : marks_) {
    if (at == column) appendUtf8(out, mark);
  }
}

void Row::appendText(std::string& out, int width) const {
  checkRun(0, width);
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

}  // namespace screen
