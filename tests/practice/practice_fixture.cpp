// Practice sessions for the tests.
#include "practice_fixture.h"

#include "practice/session.h"

namespace testing_support {

std::vector<ScreenRow> practiceRows(const std::string& input) {
  MemoryConsole mc(input);
  practice::runPractice(mc.console(), practice::PracticeOptions{});
  std::vector<ScreenRow> out;
  for (const screen::Row& r : mc.allRows()) out.push_back(screenRow(r));
  return out;
}

Verdict verdictOf(const std::string& equation, const std::string& line) {
  const std::vector<ScreenRow> rows = practiceRows(equation + "\n" + line + "\n");
  const std::string prompt = "次の式を入力しなさい? " + line;
  Verdict v;
  size_t r = 0;
  while (r < rows.size() && rows[r].text != prompt) ++r;
  for (++r; r < rows.size(); ++r) {
    const std::string& text = rows[r].text;
    if (text.starts_with("次の式")) break;
    if (!v.text.empty()) {
      v.after.push_back(rows[r]);
      continue;
    }
    if (text.starts_with("〇")) {
      std::string heading = text.substr(0, text.find("  "));
      v.text = heading;
      v.row = rows[r];
    } else if (text.starts_with("✕")) {
      v.text = text;
      v.row = rows[r - 1].text.empty() ? rows[r - 2] : rows[r - 1];
    }
  }
  return v;
}

}  // namespace testing_support
