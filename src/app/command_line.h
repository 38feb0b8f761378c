// The command line of every host, read into a value: what to run, or how the run ends
// at once (the help, the version, a usage error). One table holds every option.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sheet/sheet.h"
#include "steps/steps.h"

namespace app {

constexpr int kFileError = 1;
constexpr int kUsageError = 2;

// What the command line asks for.
struct CommandLine {
  std::vector<std::string> files;
  bool practice = false;  // -p, --practice
  bool sheet = false;     // --sheet
  int level = sheet::kDefaultLevel;
  std::optional<int64_t> seed;  // 0..sheet::kMaxSeed
  int count = sheet::kDefaultCount;
  sheet::Print print = sheet::Print::kProblems;  // --print PART, --answers-only
  std::string title;                             // --title TEXT; empty for none
  // --lcm: the tutor clears denominators by their least common multiple.
  steps::Multiple multiple = steps::Multiple::kCommon;
  bool textFormat = false;  // --format text
  std::string output;       // -o FILE; empty for standard output
  // -p --record FILE: the practice record written to FILE; empty for none. --name and
  // --number: the student's, as the record keeps them.
  std::string record;
  std::string name;
  std::optional<int64_t> number;  // 1..options::kMaxNumber
  bool classView = false;         // --class: the class table of the records named in files
  bool csvFormat = false;         // --format csv (with --class)

  bool operator==(const CommandLine&) const = default;
};

// A run that ends while its command line is read: status 0 with the text for standard
// output (--help, --version), or kUsageError with the complaint for standard error: in
// English (without the "ichiji: " that app::report puts before it), then in Japanese on a
// line that starts with "ichiji: ", then a pointer to --help.
struct Exit {
  int status;
  std::string text;

  bool operator==(const Exit&) const = default;
};

// Reads the arguments after the program's name.
std::variant<CommandLine, Exit> parse(std::span<const std::string_view> args);

// The help that --help writes.
std::string helpText();

// This ichiji's version: "1.4.0".
std::string_view version();

// The whole number that is all of `text` (decimal digits, no sign, no blanks) when it
// lies in lo..hi; nothing otherwise.
std::optional<int64_t> readWhole(std::string_view text, int64_t lo, int64_t hi);

// The sheet's options that the command line gives (the teacher's own equations are not read
// here).
sheet::SheetOptions sheetOptions(const CommandLine& command);

}  // namespace app
