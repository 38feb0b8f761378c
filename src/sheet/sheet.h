// A teacher's sheet: a printable page of problems and the worked solutions that the tutor's
// own steps draw, as one self-contained HTML document for A4, or the problems as plain text.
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

struct SheetOptions {
  int level = kDefaultLevel;  // problems::kMinLevel..kMaxLevel
  int count = kDefaultCount;  // kMinCount..kMaxCount
  int64_t seed = 0;           // 0..kMaxSeed
  // A short answer key instead of the worked solutions (and in the text form instead of
  // the problems).
  bool answersOnly = false;
  // A teacher's own equations, one a line as the tutor reads them; when there are any,
  // they are the sheet's problems and level, count and seed are not used.
  std::vector<std::string> own;
};

// Whether the options are in their ranges; writing a sheet checks it and throws
// std::invalid_argument otherwise.
bool valid(const SheetOptions& options);

// The sheet's problems: the teacher's own, or `count` made at `level` from `seed`.
std::vector<std::string> sheetProblems(const SheetOptions& options);

// The sheet as HTML: the problems page, then the worked solutions (or the answer key).
std::string sheetHtml(const SheetOptions& options);

// The problems one a line, as the tutor reads a file of them; with answersOnly the answer
// key one entry a line as the HTML key writes it ("(1) ｘ = 3", "(2) ｘ = 31/11",
// "(3) 不能"), each formed from the tutor's exact answer.
std::string sheetText(const SheetOptions& options);

// The tutor's error lines for `line` (one of a teacher's, as the tutor reads it) when a
// sheet cannot take it: the parser's, or "error 桁数が多すぎます" where its solution ends in
// that line; none when the tutor answers it. Control characters in them are shown as the
// tutor shows them.
std::vector<std::string> refusal(std::string_view line);

}  // namespace sheet
