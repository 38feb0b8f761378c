// The screen model: cells, cursor, colour, scrolling and line input.
#include "console/console.h"

#include <algorithm>

#include "console/line_reader.h"
#include "console/numbers.h"
#include "console/row_writer.h"
#include "console/text.h"

namespace console {

std::string Row::glyph(int column) const {
  std::string out;
  const char32_t code = cells[column].code;
  if (code == kContinuation) return out;
  appendUtf8(out, code);
  for (const auto& [at, mark] : marks) {
    if (at == column) appendUtf8(out, mark);
  }
  return out;
}

std::string Row::text() const {
  std::string out;
  for (int c = 0; c < extent; ++c) out += glyph(c);
  return out;
}

int Row::visibleWidth() const {
  int width = extent;
  while (width > 0 && cells[width - 1].code == kBlank) --width;
  return width;
}

Console::Console(RowWriter& writer, LineReader& reader)
    : writer_(writer), reader_(reader), window_(kRows) {}

void Console::clearScreen() {
  endProgram();
  writer_.clearScreen();
  window_.assign(kRows, Row{});
  written_ = 0;
  row_ = 0;
  column_ = 0;
}

void Console::setColour(int index) { colour_ = index; }

void Console::write(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const Decoded d = decodeAt(text, pos);
    pos += d.length;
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
    window_[row_].used = true;
  } else if (column_ > column) {
    put(U' ');
  }
}

void Console::endLine() {
  window_[row_].used = true;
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
  std::optional<std::string> line = reader_.readLine(writer_, window_[row_]);
  const bool echoed = reader_.echoes();
  if (echoed) suppress_ = true;
  if (line) write(*line);
  if (echoed) written_ = row_ + 1;
  suppress_ = false;
  endLine();
  writeOutThrough(row_ - 1);
  writer_.flush();
  return line;
}

void Console::endProgram() {
  int last = -1;
  for (int r = 0; r < kRows; ++r) {
    if (window_[r].used) last = r;
  }
  writeOutThrough(last);
  writer_.flush();
}

void Console::put(char32_t code) {
  const int width = charWidth(code);
  Row* row = &window_[row_];
  if (width == 0) {
    int column = std::min(column_, kColumns) - 1;
    if (column >= 0 && row->cells[column].code == kContinuation) --column;
    if (column >= 0) row->marks.emplace_back(column, code);
    return;
  }
  if (column_ + width > kColumns) {
    nextRow();
    row = &window_[row_];
  }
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
  if (!row->marks.empty()) {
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
  window_[row_].used = true;
  column_ = 0;
  if (row_ < kRows - 1) {
    ++row_;
    return;
  }
  if (written_ == 0 && !suppress_) writer_.writeRow(window_.front());
  window_.pop_front();
  window_.emplace_back();
  written_ = std::max(0, written_ - 1);
}

void Console::writeOutThrough(int row) {
  for (; written_ <= row; ++written_) {
    if (!suppress_) writer_.writeRow(window_[written_]);
  }
}

}  // namespace console
