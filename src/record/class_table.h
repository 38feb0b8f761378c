// The class table: the records handed in, one row per student, with the counts a teacher
// reads, as text of 80 columns or as CSV for a spreadsheet.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"

namespace record {

// One student's counts, or the class's totals.
struct StudentRow {
  std::optional<int64_t> number;  // 出席番号; none when not given
  std::string name;
  int solved = 0;     // equations ended with the answer: 正解, 不能, 不定 or 約分わすれ
  int firstTime = 0;  // ended 正解 (不能, 不定) with no line refused and no hint
  int hints = 0;
  int shown = 0;  // ended with 解き方を表示
  int64_t seconds = 0;
  std::vector<int> kinds;  // refused lines by kind, in ClassTable::kinds' order
  int otherMistakes = 0;   // refused lines that no kind explained

  bool operator==(const StudentRow&) const = default;
};

struct ClassTable {
  // Every kind of kMistakeTable, then any other a record names, the class's most common first.
  std::vector<std::string> kinds;
  std::vector<StudentRow> rows;  // by 出席番号, those without one last, then by name
  StudentRow totals;
};

// Gathers records into the table: a student is a name and a 出席番号 together; a record
// already added (the same id) counts once.
class ClassBuilder {
 public:
  // False (and nothing counted) when a record of the same id was added before.
  bool add(const ReadRecord& read);
  ClassTable table() const;

 private:
  std::set<std::string> ids_;
  std::vector<Record> records_;
};

// The table as text in 80 columns: two rows of headings, one row per student, the totals;
// the most common kinds in columns of their own as far as they fit, the rest summed in
// その他. Every text from a record is shown as the screen shows a typed line.
std::string classText(const ClassTable& table);

// The table as CSV: UTF-8 with a BOM, one header row, a row per student, lines ended by CR
// LF; numbers bare, every text cell quoted, and one that a spreadsheet would take for a
// formula (starting with =, +, -, @, a tab or a CR) preceded by '.
std::string classCsv(const ClassTable& table);

// `text` as the screen shows a typed line: control and hidden characters (bidi marks
// among them) and invalid bytes as visible text.
std::string shown(std::string_view text);

}  // namespace record
