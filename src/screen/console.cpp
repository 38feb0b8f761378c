// The screen model: cells, cursor, colour, scrolling and line input.
#include "screen/console.h"

#include <algorithm>
#include <cstddef>

#include "number/number_text.h"
#include "screen/row_writer.h"
#include "screen/text.h"

namespace screen {

Console::Console(RowWriter& writer, LineReader& reader) : writer_(writer), reader_(reader) {
  for (int i = 0; i < 2 * kRows; ++i) ring_[i] = &rows_[i % kRows];
}

void Console::clearScreen() {
  endProgram();
  writer_.clearScreen();
  for (Row& row : rows_) row.reset();
  top_ = 0;
  written_ = 0;
  row_ = 0;
  column_ = 0;
}

void Console::writeRuns(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto colour = static_cast<uint8_t>(colour_);
  while (p < end) {
    // Most of what the tutor writes is printable ASCII and its own wide characters: on a
    // row without marks, as many of them as the row takes go into the cells at once.
    if (column_ < kColumns) {
      Row& row = rowAt(row_);
      if (static_cast<unsigned char>(*p) < 0x80) {
        const int room = static_cast<int>(std::min<ptrdiff_t>(end - p, kColumns - column_));
        if (const int n = row.putAscii(column_, p, room, colour); n > 0) {
          column_ += n;
          p += n;
          continue;
        }
      } else if (const int n = row.putWide(column_, p, end, colour); n > 0) {
        column_ += 2 * n;
        p += 3 * n;
        continue;
      }
    }
    p = writeCharacter(p, end);
  }
}

void Console::writeStripEach(const CellStrip& strip) {
  const int colour = colour_;
  const WideAt* wide = strip.wide();
  for (int c = 0; c < strip.columns(); ++c) {
    colour_ = strip.colours()[c];
    if (const char8_t byte = strip.ascii()[c]; byte != 0) {
      const char text = static_cast<char>(byte);
      write({&text, 1});
    } else if (wide < strip.wide() + strip.wideCount() && wide->column == c) {
      // Not ASCII: past write()'s ASCII cells, straight to its general path.
      char text[4];
      writeRuns({text, static_cast<size_t>(unpackUtf8(wide->utf8, text))});
      ++wide;
    }
  }
  colour_ = colour;
}

void Console::writeAsideEach(int column, int row, std::string_view text) {
  const int entryColumn = column_;
  const int entryRow = row_;
  column_ = column;
  row_ = row;
  write(text);
  column_ = entryColumn;
  row_ = entryRow;
}

void Console::writeEach(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) p = writeCharacter(p, end);
}

const char* Console::writeCharacter(const char* p, const char* end) {
  const Decoded d = decodeAt({p, static_cast<size_t>(end - p)}, 0);
  if (isShownAsItself(d.code)) {
    put(d.code);
  } else {
    const std::string shown = visibleText(d.code);
    for (size_t i = 0; i < shown.size();) {
      const Decoded part = decodeAt(shown, i);
      put(part.code);
      i += part.length;
    }
  }
  return p + d.length;
}

void Console::writeNumber(number::Decimal value) {
  char text[kDecimalTextMax + 1 + kAsidePadding];
  static_assert(kDecimalTextMax + 1 <= kAsideMax);
  char* const end = writeDecimalText(value, text);
  *end = ' ';
  const std::string_view written{text, static_cast<size_t>(end + 1 - text)};
  if (putPadded(column_, row_, written)) {
    column_ += static_cast<int>(written.size());
  } else {
    write(written);
  }
}

void Console::tabTo(int column) {
  ICHIJI_CHECK(0 <= column && column <= kColumns);
  if (column_ < column) {
    column_ = column;
    rowAt(row_).markUsed();
  } else {
    // A text that ends at the column or past it is kept apart from what follows by a blank.
    put(U' ');
  }
}

std::optional<std::string> Console::readLine(std::string_view prompt) {
  std::optional<TypedLine> line = promptLine(prompt);
  if (!line) return std::nullopt;
  echoLine(line->text);
  return std::move(line->text);
}

std::optional<TypedLine> Console::readAfterPrompt() {
  write("? "_cells);
  writeOutThrough(row_ - 1);
  // Everything written is shown before a read that may wait for the user; lines that are
  // already waiting (a pipe or a file) are served without a write to the output each.
  if (!reader_.ready()) writer_.flush();
  // Nobody reads the answers any more: end as at the end of input.
  if (writer_.closed()) return std::nullopt;
  std::optional<TypedLine> line = reader_.readLine(writer_, rowAt(row_));
  if (!line) echoLine({});
  return line;
}

void Console::echoLine(std::string_view text) {
  const bool echoed = reader_.echoes();
  if (echoed) suppress_ = true;
  write(text);
  if (echoed) written_ = row_ + 1;
  suppress_ = false;
  endLine();
  writeOutThrough(row_ - 1);
}

void Console::endProgram() {
  int last = -1;
  for (int r = 0; r < kRows; ++r) {
    if (rowAt(r).used()) last = r;
  }
  writeOutThrough(last);
  writer_.flush();
}

void Console::put(char32_t code) {
  // Printable ASCII takes one column; the tutor's own wide characters need no table search.
  const int width = code >= 0x20 && code < 0x7F ? 1 : isCommonWide(code) ? 2 : charWidth(code);
  if (width == 0) {
    const Row& row = rowAt(row_);
    int column = std::min(column_, kColumns) - 1;
    if (column >= 0 && row.code(column) == kContinuation) --column;
    if (column >= 0) rowAt(row_).addMark(column, code);
    return;
  }
  if (column_ + width > kColumns) nextRow();
  rowAt(row_).put(column_, code, width, static_cast<uint8_t>(colour_));
  column_ += width;
}

void Console::scroll() {
  Row& top = rows_[top_];
  if (written_ > 0) {
    --written_;
  } else if (!suppress_) {
    writer_.writeRow(top);
  }
  top_ = top_ + 1 < kRows ? top_ + 1 : 0;
  top.reset();
}

void Console::writeOutThrough(int row) {
  if (row < written_) return;
  if (!suppress_) {
    // The window rows written_..row lie in the ring in at most two stretches.
    const int first = ringIndex(written_);
    const int count = row + 1 - written_;
    const int head = std::min(count, kRows - first);
    writer_.writeRows({rows_.data() + first, static_cast<size_t>(head)});
    if (head < count) writer_.writeRows({rows_.data(), static_cast<size_t>(count - head)});
  }
  written_ = row + 1;
}

}  // namespace screen
