// The screen model: cells, cursor, colour, scrolling and line input.
#include "console/console.h"

#include <algorithm>
#include <cstddef>

#include "console/line_reader.h"
#include "console/numbers.h"
#include "console/row_writer.h"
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

// The code of the wide character at `p` when it is one of the tutor's own (see
// isCommonWide), three bytes of UTF-8; 0 otherwise. Leads E3..EF other than ED with two
// continuation bytes are never overlong or surrogates.
char32_t commonWideAt(const char* p, const char* end) {
  const auto byte = static_cast<unsigned char>(*p);
  if (byte < 0xE3 || byte > 0xEF || byte == 0xED || end - p < 3) return 0;
  const auto b1 = static_cast<unsigned char>(p[1]);
  const auto b2 = static_cast<unsigned char>(p[2]);
  if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
  const char32_t code =
      (char32_t{byte & 0x0Fu} << 12) | (char32_t{b1 & 0x3Fu} << 6) | char32_t{b2 & 0x3Fu};
  return isCommonWide(code) ? code : 0;
}

// Before the cells first..last-1 of a row without zero-width marks are overwritten: a wide
// character cut at either end loses its other half. Inside, every cell is overwritten.
void releaseEnds(Row& row, int first, int last) {
  Cell* const cells = row.cells.data();
  if (cells[first].code == kContinuation && first > 0) cells[first - 1].code = kBlank;
  if (last < kColumns && cells[last].code == kContinuation) cells[last].code = kBlank;
}

}  // namespace

void Row::appendGlyph(std::string& out, int column) const {
  const char32_t code = cells[column].code;
  if (code == kContinuation) return;
  appendUtf8(out, code);
  for (const auto& [at, mark] : marks) {
    if (at == column) appendUtf8(out, mark);
  }
}

void Row::appendText(std::string& out, int width) const {
  if (!marks.empty()) {
    for (int c = 0; c < width; ++c) appendGlyph(out, c);
    return;
  }
  char buffer[4 * kColumns];
  char* p = buffer;
  const auto one = [&p](char32_t code) {
    if (code < 0x80) {
      *p = static_cast<char>(code);
      p += code != kContinuation;
    } else {
      p = encodeUtf8(p, code);
    }
  };
  // Eight cells at a time: when every code - 1 is below 0x7F (each is at most their bitwise
  // or) the cells are plain ASCII, one byte each. That is most of every row.
  constexpr int kChunk = 8;
  int c = 0;
  for (; c + kChunk <= width; c += kChunk) {
    const Cell* const chunk = cells.data() + c;
    char32_t any = 0;
    for (int i = 0; i < kChunk; ++i) any |= chunk[i].code - 1;
    if (any < 0x7F) {
      for (int i = 0; i < kChunk; ++i) p[i] = static_cast<char>(chunk[i].code);
      p += kChunk;
    } else {
      for (int i = 0; i < kChunk; ++i) one(chunk[i].code);
    }
  }
  for (; c < width; ++c) one(cells[c].code);
  out.append(buffer, p);
}

std::string Row::glyph(int column) const {
  std::string out;
  appendGlyph(out, column);
  return out;
}

std::string Row::text() const {
  std::string out;
  appendText(out, extent);
  return out;
}

void Row::reset() {
  // Nothing beyond `extent` was ever written.
  static constexpr std::array<Cell, kColumns> kBlankCells{};
  std::copy_n(kBlankCells.begin(), extent, cells.begin());
  marks.clear();
  extent = 0;
  used = false;
}

int Row::visibleWidth() const {
  int width = extent;
  while (width > 0 && cells[width - 1].code == kBlank) --width;
  return width;
}

Console::Console(RowWriter& writer, LineReader& reader) : writer_(writer), reader_(reader) {}

void Console::clearScreen() {
  endProgram();
  writer_.clearScreen();
  for (Row& row : rows_) row.reset();
  top_ = 0;
  written_ = 0;
  row_ = 0;
  column_ = 0;
}

void Console::setColour(int index) { colour_ = index; }

void Console::write(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 0x20 && byte < 0x7F) {
      p = putAscii(p, end);
      continue;
    }
    if (const char32_t code = commonWideAt(p, end); code != 0) {
      p = putWide(code, p, end);
      continue;
    }
    const Decoded d = decodeAt(text, static_cast<size_t>(p - text.data()));
    p += d.length;
    if (d.code < 0x20 || d.code == 0x7F) {
      put(U'^');
      put(d.code == 0x7F ? U'?' : d.code + 0x40);
    } else if (d.code == kInvalidByte || (d.code >= 0x80 && d.code <= 0x9F)) {
      put(kReplacement);
    } else {
      put(d.code);
    }
  }
}

void Console::writeNumber(float value) {
  write(decimalText(value));
  write(" ");
}

void Console::tabTo(int column) {
  if (column_ < column) {
    column_ = column;
    rowAt(row_).used = true;
  } else if (column_ > column) {
    put(U' ');
  }
}

void Console::endLine() {
  rowAt(row_).used = true;
  nextRow();
}

void Console::moveCursor(int column, int row) {
  column_ = std::clamp(column, 0, kColumns - 1);
  row_ = std::clamp(row, 0, kRows - 1);
}

std::optional<std::string> Console::readLine(std::string_view prompt) {
  write(prompt);
  write("? ");
  writeOutThrough(row_ - 1);
  // Everything written is shown before a read that may wait for the user; lines that are
  // already waiting (a pipe or a file) are served without a write to the output each.
  if (!reader_.ready()) writer_.flush();
  // Nobody reads the answers any more: end as at the end of input.
  if (writer_.closed()) return std::nullopt;
  std::optional<std::string> line = reader_.readLine(writer_, rowAt(row_));
  const bool echoed = reader_.echoes();
  if (echoed) suppress_ = true;
  if (line) write(*line);
  if (echoed) written_ = row_ + 1;
  suppress_ = false;
  endLine();
  writeOutThrough(row_ - 1);
  return line;
}

void Console::endProgram() {
  int last = -1;
  for (int r = 0; r < kRows; ++r) {
    if (rowAt(r).used) last = r;
  }
  writeOutThrough(last);
  writer_.flush();
}

// put() for each printable ASCII character from `p` on, as far as they go on this row.
// The cursor and the colour are read into locals first: every cell written stores a byte,
// which the compiler must otherwise assume changes them.
const char* Console::putAscii(const char* p, const char* end) {
  if (column_ >= kColumns) nextRow();
  Row& row = rowAt(row_);
  if (!row.marks.empty()) {
    put(static_cast<unsigned char>(*p));
    return p + 1;
  }
  const auto colour = static_cast<uint8_t>(colour_);
  Cell* const cells = row.cells.data();
  int column = column_;
  // Inside the run every cell is overwritten; a wide character cut at either end of it
  // loses its other half.
  if (cells[column].code == kContinuation && column > 0) cells[column - 1].code = kBlank;
  const auto room = static_cast<size_t>(kColumns - column);
  const char* const stop = end - p > static_cast<ptrdiff_t>(room) ? p + room : end;
  for (; p < stop; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (static_cast<unsigned char>(byte - 0x20) >= 0x5F) break;
    cells[column++] = {byte, colour};
  }
  if (column < kColumns && cells[column].code == kContinuation) cells[column].code = kBlank;
  column_ = column;
  row.extent = std::max(row.extent, column);
  row.used = true;
  return p;
}

// put() for each of the tutor's own wide characters from `p` on (the first is `code`), as
// far as they go on this row.
const char* Console::putWide(char32_t code, const char* p, const char* end) {
  if (column_ + 2 > kColumns) nextRow();
  Row& row = rowAt(row_);
  if (!row.marks.empty()) {
    put(code);
    return p + 3;
  }
  const auto colour = static_cast<uint8_t>(colour_);
  Cell* const cells = row.cells.data();
  int column = column_;
  // As for putAscii: only the ends of the run can cut a wide character in two.
  if (cells[column].code == kContinuation && column > 0) cells[column - 1].code = kBlank;
  do {
    cells[column] = {code, colour};
    cells[column + 1] = {kContinuation, colour};
    column += 2;
    p += 3;
  } while (column + 2 <= kColumns && p < end && (code = commonWideAt(p, end)) != 0);
  if (column < kColumns && cells[column].code == kContinuation) cells[column].code = kBlank;
  column_ = column;
  row.extent = std::max(row.extent, column);
  row.used = true;
  return p;
}

void Console::put(char32_t code) {
  // Printable ASCII takes one column; the tutor's own wide characters need no table search.
  const int width = code >= 0x20 && code < 0x7F ? 1 : isCommonWide(code) ? 2 : charWidth(code);
  Row* row = &rowAt(row_);
  if (width == 0) {
    int column = std::min(column_, kColumns) - 1;
    if (column >= 0 && row->cells[column].code == kContinuation) --column;
    if (column >= 0) row->marks.emplace_back(column, code);
    return;
  }
  if (column_ + width > kColumns) {
    nextRow();
    row = &rowAt(row_);
  }
  if (row->marks.empty()) {
    releaseEnds(*row, column_, column_ + width);
  } else {
    const auto blankOut = [row](int c) {
      if (c < 0 || c >= kColumns) return;
      Cell& cell = row->cells[c];
      if (cell.code == kContinuation && c > 0) {
        row->cells[c - 1].code = kBlank;
      } else if (c + 1 < kColumns && row->cells[c + 1].code == kContinuation) {
        row->cells[c + 1].code = kBlank;
      }
      cell.code = kBlank;
    };
    for (int c = column_; c < column_ + width; ++c) blankOut(c);
    std::erase_if(row->marks, [&](const auto& m) {
      return (m.first >= column_ && m.first < column_ + width) ||
             row->cells[m.first].code == kBlank;
    });
  }
  const auto colour = static_cast<uint8_t>(colour_);
  row->cells[column_] = {code, colour};
  if (width == 2) row->cells[column_ + 1] = {kContinuation, colour};
  column_ += width;
  row->extent = std::max(row->extent, column_);
  row->used = true;
}

void Console::nextRow() {
  rowAt(row_).used = true;
  column_ = 0;
  if (row_ < kRows - 1) {
    ++row_;
    return;
  }
  // The top row leaves the window and comes back, blank, as the bottom row.
  if (written_ == 0 && !suppress_) writer_.writeRow(rowAt(0));
  rowAt(0).reset();
  top_ = (top_ + 1) % kRows;
  written_ = std::max(0, written_ - 1);
}

void Console::writeOutThrough(int row) {
  for (; written_ <= row; ++written_) {
    if (!suppress_) writer_.writeRow(rowAt(written_));
  }
}

}  // namespace console
