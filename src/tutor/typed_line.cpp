// The checks and the folding of a typed line that come before the parser.
#include "tutor/typed_line.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "screen/text.h"

namespace tutor {

using screen::operator""_cells;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The ASCII character that `code` is read as, or 0 when it is read as itself.
char foldedAscii(char32_t code) {
  if (code >= 0xFF01 && code <= 0xFF5E) return static_cast<char>(code - 0xFF01 + 0x21);
  switch (code) {
    case 0x3000:
      return ' ';
    case 0x30FC:  // the prolonged sound mark, what the "-" key types in kana mode
    case 0x2212:  // MINUS SIGN
    case 0x2010:  // HYPHEN
    case 0x2013:  // EN DASH
      return '-';
    case 0x00D7:  // MULTIPLICATION SIGN, as the tutor's own messages write products
      return '*';
    case 0x00F7:  // DIVISION SIGN
      return '/';
    default:
      return 0;
  }
}

bool isNumberCharacter(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

}  // namespace

bool isPlainAsciiEach(std::string_view line) {
  bool other = false;
  for (const char ch : line) other |= static_cast<unsigned char>(ch - 0x21) >= 0x5E;
  return !other;
}

bool isPlainAscii(std::string_view line) {
  const size_t n = line.size();
  if (n < 8) return isPlainAsciiEach(line);
  // Eight bytes at a time, the last eight overlapping the others.
  const auto marked = [](uint64_t bytes) { return screen::unprintableBytes<0x21>(bytes); };
  uint64_t any = 0;
  uint64_t bytes;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    std::memcpy(&bytes, line.data() + i, sizeof bytes);
    any |= marked(bytes);
  }
  std::memcpy(&bytes, line.data() + n - 8, sizeof bytes);
  return (any | marked(bytes)) == 0;
}

void foldTypedLine(std::string& line) {
  const auto nonAscii = [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; };
  size_t i = static_cast<size_t>(std::find_if(line.begin(), line.end(), nonAscii) - line.begin());
  // Every folded character is shorter than its UTF-8 form: the line is rewritten in place.
  size_t out = i;
  while (i < line.size()) {
    const screen::Decoded d = screen::decodeAt(line, i);
    if (const char folded = foldedAscii(d.code); folded != 0) {
      line[out++] = folded;
    } else {
      for (size_t k = 0; k < d.length; ++k) line[out++] = line[i + k];
    }
    i += d.length;
  }
  line.resize(out);
}

void dropSpaces(std::string& line) {
  // The first byte of every space; most lines hold none.
  const auto spaceStart = [](char ch) {
    return ch == ' ' || ch == '\t' || ch == '\xC2' || ch == '\xE3';
  };
  size_t i = static_cast<size_t>(std::find_if(line.begin(), line.end(), spaceStart) - line.begin());
  size_t out = i;
  while (i < line.size()) {
    size_t n = screen::spaceAt(std::string_view(line).substr(i));
    if (n == 0) {
      line[out++] = line[i++];
      continue;
    }
    do i += n;
    while ((n = screen::spaceAt(std::string_view(line).substr(i))) != 0);
    if (out > 0 && i < line.size() && isNumberCharacter(line[out - 1]) &&
        isNumberCharacter(line[i])) {
      line[out++] = ' ';
    }
  }
  line.resize(out);
}

std::optional<std::string> readEquationLine(screen::Console& c, const screen::CellRun& prompt) {
  for (;;) {
    std::optional<screen::TypedLine> typed = c.promptLine(prompt);
    if (!typed) return std::nullopt;
    std::string& text = typed->text;
    const bool mark = typed->startsInput && text.starts_with(kByteOrderMark);
    if (mark) text.erase(0, kByteOrderMark.size());
    const bool tooLong = typed->cut || text.size() > screen::kMaxLineBytes;
    const bool plain = isPlainAscii(text);
    if (!plain) foldTypedLine(text);
    c.echoLine(text);
    if (tooLong) {
      c.setColour(screen::NORMAL_COLOUR);
      c.write("error 式が長すぎます"_cells);
      c.endLine();
      continue;
    }
    if (!plain) {
      dropSpaces(text);
      // An empty line ends the session; a line that only looks empty does not.
      if (text.empty()) continue;
    }
    if (mark && text.empty()) continue;
    return std::move(text);
  }
}

}  // namespace tutor
