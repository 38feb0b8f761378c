// A teacher's sheet: the printable pages of problems for the students, the answer key and the
// worked solutions that the tutor's own steps draw, each chosen by name, as one
// self-contained HTML document for A4, or the problems (or the key) as plain text.
// Every host writes it from these routines, so the same options give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

constexpr int kDefaultLevel = 2;
constexpr int kMinCount = 1, kMaxCount = 200, kDefaultCount = 20;
constexpr int64_t kMaxSeed = 2147483647;
// The most characters of a teacher's title for the sheet.
constexpr int kMaxTitleCharacters = 40;

// What a sheet prints: the students' pages (the header, the problems and their answer lines,
// nothing from which the answers can be made), the short answer key, the worked solutions,
// or all three in that order, each part starting on a new page.
enum class Print { kProblems, kKey, kSolutions, kAll };
// The names of the prints, in the order of Print, as `--print` takes them.
inline constexpr std::string_view kPrintNames[] = {"problems", "key", "solutions", "all"};

struct SheetOptions {
  int level = kDefaultLevel;  // problems::kMinLevel..kMaxLevel
  int count = kDefaultCount;  // kMinCount..kMaxCount
  int64_t seed = 0;           // 0..kMaxSeed
  // What the sheet prints; in the text form the key is the key, every other print the
  // problems.
  Print print = Print::kProblems;
  // A teacher's own equations, one a line as the tutor reads them; when there are any,
  // they are the sheet's problems and level, count and seed are not used.
  std::vector<std::string> own;
  // The teacher's title, in place of the level's name in the headings (at most
  // kMaxTitleCharacters characters, shown as the tutor shows a typed line); "" for none.
  std::string title;
};

// How many characters `text` has, as the tutor reads a typed line (an invalid byte is one).
int characterCount(std::string_view text);

// Whether the options are in their ranges; writing a sheet checks it and throws
// std::invalid_argument otherwise.
bool valid(const SheetOptions& options);

// The sheet's problems: the teacher's own, or `count` made at `level` from `seed`.
std::vector<std::string> sheetProblems(const SheetOptions& options);

// The sheet as HTML: the parts that `print` names; the key's and the solutions' pages end with
// the footer that makes the sheet again (the seed, the command, the page's link).
std::string sheetHtml(const SheetOptions& options);

// The problems one a line, as the tutor reads a file of them; with Print::kKey the answer
// key one entry a line as the HTML key writes it ("(1) ｘ = 3", "(2) ｘ = 31/11",
// "(3) 不能"), each formed from the tutor's exact answer.
std::string sheetText(const SheetOptions& options);

// The tutor's error lines for `line` (one of a teacher's, as the tutor reads it) when a
// sheet cannot take it: the parser's, or "error 桁数が多すぎます" where its solution ends in
// that line; none when the tutor answers it. Control characters in them are shown as the
// tutor shows them.
std::vector<std::string> refusal(std::string_view line);

}  // namespace sheet
