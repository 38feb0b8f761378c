// In-memory tutor sessions for the tests.
#include "support/session.h"

#include "tutor/tutor.h"

namespace testing_support {

// Gathers a session's output for comparison. allRows joins the rows the writer has received to the
// window rows from the first pending one on, so no row appears twice; lines and runSession turn
// that list into plain text, while colourLine renders the colours of one row.
std::vector<screen::Row> MemoryConsole::allRows() const {
  std::vector<screen::Row> rows = writer_.rows;
  // With no window row used, -1 keeps the second loop from adding anything.
  int last = -1;
  for (int r = 0; r < screen::kRows; ++r) {
    if (console_.windowRow(r).used()) last = r;
  }
  for (int r = console_.firstPendingRow(); r <= last; ++r) {
    rows.push_back(console_.windowRow(r));
  }
  return rows;
}

std::vector<std::string> MemoryConsole::lines() const {
  std::vector<std::string> out;
  for (const auto& row : allRows()) out.push_back(screen::plainText(row));
  return out;
}

std::string colourLine(const screen::Row& row, int width) {
  std::string out;
  for (int c = 0; c < width; ++c) {
    out += row.colour(c) == screen::HIGHLIGHT_COLOUR ? 'r' : '.';
  }
  return out;
}

std::string MemoryConsole::windowColours(int row) const {
  const screen::Row& r = console_.windowRow(row);
  return colourLine(r, r.extent());
}

std::vector<std::string> runSession(const std::string& input) {
  MemoryConsole mc(input);
  tutor::runTutor(mc.console());
  return mc.lines();
}

}  // namespace testing_support
