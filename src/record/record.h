// The practice record: what a student did in a run of practice, as the JSON file of format
// ichiji-practice/1 (doc/practice-record.md) that the student hands in. One writer and one
// reader of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "practice/observer.h"

namespace record {

inline constexpr std::string_view kFormat = "ichiji-practice/1";
// The largest record read or written: 1 MB.
inline constexpr size_t kMaxRecordBytes = 1 << 20;

// One entry of an equation's working, in the order it came: a line (accepted or refused), a
// hint, or a give-up.
struct Work {
  enum class Kind { kAccepted, kRefused, kHint, kGiveUp };
  Kind kind = Kind::kAccepted;
  std::string line;     // the line as typed (kAccepted, kRefused)
  std::string step;     // kAccepted: the step's name ("移項", "正解")
  std::string mistake;  // kRefused: the kind's name, "" when no kind explained it
  std::string message;  // kRefused: the first line the student was told
  int hint = 0;         // kHint: 1..3

  bool operator==(const Work&) const = default;
};

struct Equation {
  std::string equation;  // as typed
  std::vector<Work> work;
  practice::Ending ending = practice::Ending::kUnfinished;
  int64_t seconds = 0;
  std::optional<int> sheetNumber;  // its number on the sheet, for a record of a sheet's link

  bool operator==(const Equation&) const = default;
};

// The sheet a record was made from, through its 練習 link.
struct SheetOrigin {
  int level = 0;
  int count = 0;
  int64_t seed = 0;
  int generator = 0;
  std::string version;  // "A", "B", ...

  bool operator==(const SheetOrigin&) const = default;
};

struct Record {
  std::string ichiji;             // the version of ichiji that made it
  std::string name;               // as given; "" when none was
  std::optional<int64_t> number;  // 出席番号 as given
  std::string started;            // the start, UTC: "2027-01-04T09:30:00Z"
  std::string mode = "practice";  // the mode the run was in
  int level = 0;
  int64_t seed = 0;
  int generator = 0;  // problems::kGeneratorVersion of the maker
  std::optional<SheetOrigin> sheet;
  std::vector<Equation> equations;

  bool operator==(const Record&) const = default;
};

// The record's id: a hash of everything it holds, 16 hex digits.
std::string recordId(const Record& record);

// The record as its JSON file, with its id.
std::string writeRecord(const Record& record);

// Why a text is not read as a record, in English and in Japanese.
struct Refusal {
  std::string english;
  std::string japanese;
  bool operator==(const Refusal&) const = default;
};

// A record read back, with its id.
struct ReadRecord {
  Record record;
  std::string id;
};

// The record that `text` holds: refused when it is over kMaxRecordBytes, not JSON, not a
// practice record, of another format, broken (a field missing or of the wrong kind) or when
// its id does not match what it holds.
std::variant<ReadRecord, Refusal> readRecord(std::string_view text);

}  // namespace record
