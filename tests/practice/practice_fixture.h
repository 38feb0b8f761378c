// Typed lines through a whole practice session on the in-memory console, and the verdict
// that one line of working got.
#pragma once

#include <string>
#include <vector>

#include "support/screen.h"

namespace testing_support {

// Every row of a practice session fed `input`.
std::vector<ScreenRow> practiceRows(const std::string& input);

// What the tutor answered to `line` typed after `equation`: the first row after its prompt
// that begins with "〇" or "✕" (for "〇" only the heading before column 30), and the row
// it stands on.
struct Verdict {
  std::string text;
  ScreenRow row;
  std::vector<ScreenRow> after;  // the rows after that one, up to the next prompt
};
Verdict verdictOf(const std::string& equation, const std::string& line);

}  // namespace testing_support
