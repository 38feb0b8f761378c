// screen_dump: runs the tutor on the in-memory console with standard input as the typed
// lines, and prints the last 24 lines of a terminal showing its rows the way
// `tmux capture-pane -p -e` prints a pane: SGR 31/39 where the colour changes (carried
// from one line to the next), trailing blanks removed. With --columns N the rows are
// folded the way a terminal N columns wide wraps them; with --all every row of the session
// is printed, as a terminal's scrollback keeps them; with --practice the session is the
// practice mode's, on typed lines (its blank lines kept).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "practice/session.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "terminal/stream_reader.h"
#include "tutor/tutor.h"

namespace {

struct Cell {
  std::string glyph;
  int colour;
};

// The terminal lines that show `row` on a terminal `columns` wide.
void fold(const screen::Row& row, int columns, std::vector<std::vector<Cell>>& lines) {
  lines.emplace_back();
  int column = 0;
  const int width = row.visibleWidth();
  for (int c = 0; c < width; ++c) {
    if (row.code(c) == screen::kContinuation) continue;
    const int cells = c + 1 < width && row.code(c + 1) == screen::kContinuation ? 2 : 1;
    if (column + cells > columns) {
      lines.emplace_back();
      column = 0;
    }
    lines.back().push_back({row.glyph(c), row.colour(c)});
    column += cells;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int columns = screen::kColumns;
  bool all = false;
  bool practiceMode = false;
  if (argc > 1 && std::strcmp(argv[argc - 1], "--practice") == 0) {
    practiceMode = true;
    --argc;
  }
  if (argc == 3 && std::strcmp(argv[1], "--columns") == 0) {
    columns = std::atoi(argv[2]);
  } else if (argc == 2 && std::strcmp(argv[1], "--all") == 0) {
    all = true;
  } else if (argc != 1) {
    std::cerr << "usage: screen_dump [--columns N | --all] [--practice] < typed-lines\n";
    return 2;
  }

  screen::MemoryWriter writer;
  terminal::StreamReader reader(std::cin);
  screen::Console screen(writer, reader);
  if (practiceMode) {
    practice::runPractice(screen, practice::PracticeOptions{});
  } else {
    tutor::runTutor(screen);
  }

  std::vector<screen::Row> rows = writer.rows;
  int last = -1;
  for (int r = 0; r < screen::kRows; ++r) {
    if (screen.windowRow(r).used()) last = r;
  }
  for (int r = screen.firstPendingRow(); r <= last; ++r) rows.push_back(screen.windowRow(r));

  std::vector<std::vector<Cell>> lines;
  for (const auto& row : rows) fold(row, columns, lines);
  if (!all) {
    if (lines.size() > screen::kRows) lines.erase(lines.begin(), lines.end() - screen::kRows);
    lines.resize(screen::kRows);
  }

  int colour = screen::NORMAL_COLOUR;
  for (const auto& line : lines) {
    std::string out;
    for (const Cell& cell : line) {
      if (cell.colour != colour) {
        colour = cell.colour;
        out += colour == screen::HIGHLIGHT_COLOUR ? "\x1b[31m" : "\x1b[39m";
      }
      out += cell.glyph;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    std::cout << out << '\n';
  }
  return 0;
}
