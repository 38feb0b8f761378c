// The command line's table of options and the fixed texts of its help: what each option
// takes, the modes it belongs to and its lines of the help, for command_line.cpp alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "problems/problems.h"
#include "sheet/sheet.h"

namespace app::options {

// The least seed; the largest is sheet::kMaxSeed.
inline constexpr int64_t kMinSeed = 0;

// The modes a run can be in, as bits: an option belongs to one or more of them.
enum Mode : unsigned {
  kTutorMode = 1,
  kPracticeMode = 2,
  kSheetMode = 4,
  kClassMode = 8,
  kEveryMode = 15
};

// Each option, as the reading of the command line tells them apart.
enum class Id {
  kPractice,
  kLevel,
  kSeed,
  kLcm,
  kSheet,
  kCount,
  kPrint,
  kAnswersOnly,
  kTitle,
  kFormat,
  kOutput,
  kRecord,
  kName,
  kNumber,
  kClass,
  kHelp,
  kVersion
};

// What follows an option: nothing, a whole number in lo..hi, one of `choices`, a file name,
// a text (not empty; of at most hi characters where hi is not 0).
enum class Takes { kNothing, kWhole, kChoice, kFileName, kText };

// A value of an option of Takes::kChoice, and the modes it is used in.
struct Choice {
  std::string_view name;
  unsigned modes;
};

// What --format takes.
inline constexpr Choice kFormats[] = {
    {"text", kSheetMode | kClassMode}, {"html", kSheetMode}, {"csv", kClassMode}};

// What --print takes, in the order of sheet::Print.
inline constexpr Choice kPrints[] = {{sheet::kPrintNames[0], kSheetMode},
                                     {sheet::kPrintNames[1], kSheetMode},
                                     {sheet::kPrintNames[2], kSheetMode},
                                     {sheet::kPrintNames[3], kSheetMode}};
static_assert(std::size(kPrints) == std::size(sheet::kPrintNames));

// The largest 出席番号 (--number).
inline constexpr int64_t kMaxNumber = 9999;

// One option of the command line.
struct Option {
  Id id;
  std::string_view name;            // "--level", or "-o" for an option with no long name
  std::string_view shortName = {};  // "-p", or "" for none
  Takes takes;
  int64_t lo = 0, hi = 0;  // Takes::kWhole's range; Takes::kText's most characters in hi
  std::span<const Choice> choices = {};
  unsigned modes = kEveryMode;      // the modes it is used in
  unsigned selects = 0;             // the mode it asks for, 0 for none
  std::string_view excludes = {};   // the options it is not used with, blank-separated
  std::string_view needs = {};      // an option it is used with, "" for none
  unsigned notWithFiles = 0;        // the modes in which it is not used beside a FILE
  std::string_view valueName = {};  // what the help calls its value: "N", "FILE"
  // The lines of its description in the help, each ended by "\n"; {minLevel} and the like
  // stand for the limits.
  std::string_view help;
};

// Every option, in the order the help lists them.
inline constexpr Option kOptions[] = {
    {.id = Id::kPractice,
     .name = "--practice",
     .shortName = "-p",
     .takes = Takes::kNothing,
     .selects = kPracticeMode,
     .excludes = "--sheet",
     .help = "練習: 式を 1 行ずつ自分で解き、1 行ごとに確かめる\n"
             "practice: solve the equation line by line yourself;\n"
             "each line is checked against the line before\n"},
    // The tutor draws no problems: a level and a seed are practice's and the sheet's.
    {.id = Id::kLevel,
     .name = "--level",
     .takes = Takes::kWhole,
     .lo = problems::kMinLevel,
     .hi = problems::kMaxLevel,
     .modes = kPracticeMode | kSheetMode,
     .notWithFiles = kSheetMode,
     .valueName = "N",
     .help = "練習の ? とプリントの問題の程度 {minLevel}〜{maxLevel}（既定 {defaultLevel}）\n"
             "level of the problems of ? in practice and of a sheet,\n"
             "{minLevel} to {maxLevel} (default {defaultLevel}): 1 ax=b, 2 ax+b=c and x on both\n"
             "sides, 3 brackets, 4 fractions, 5 decimals, 6 mixed\n"},
    {.id = Id::kSeed,
     .name = "--seed",
     .takes = Takes::kWhole,
     .lo = kMinSeed,
     .hi = sheet::kMaxSeed,
     .modes = kPracticeMode | kSheetMode,
     .notWithFiles = kSheetMode,
     .valueName = "N",
     .help = "問題の並びを N（{minSeed}〜{maxSeed}）で決める\n"
             "the same N gives the same problems\n"},
    {.id = Id::kLcm,
     .name = "--lcm",
     .takes = Takes::kNothing,
     .help = "分母の最小公倍数を両辺にかけて分母をはらう\n"
             "multiply both sides by the least common multiple of\n"
             "the denominators (practice's hints and a sheet always do)\n"},
    {.id = Id::kSheet,
     .name = "--sheet",
     .takes = Takes::kNothing,
     .selects = kSheetMode,
     .help = "印刷用のプリント（HTML）を書き出す。FILE があれば\n"
             "その式で作る（受け付けない行があれば\n"
             "FILE:行: error ... と示し、何も書き出さない）\n"
             "write a printable sheet (HTML) of what --print\n"
             "names; its problems are of --level\n"
             "(default {defaultLevel}), with --seed ({minSeed} to {maxSeed}; chosen when\n"
             "not given, shown on the key's and solutions' pages),\n"
             "or the equations of the FILEs, each line checked\n"
             "first: a refused one is named (FILE:LINE: error ...)\n"
             "and nothing written\n"},
    {.id = Id::kCount,
     .name = "--count",
     .takes = Takes::kWhole,
     .lo = sheet::kMinCount,
     .hi = sheet::kMaxCount,
     .modes = kSheetMode,
     .notWithFiles = kSheetMode,
     .valueName = "N",
     .help = "プリントの問題の数 {minCount}〜{maxCount}（既定 {defaultCount}）\n"
             "how many problems the sheet has\n"},
    {.id = Id::kPrint,
     .name = "--print",
     .takes = Takes::kChoice,
     .choices = kPrints,
     .modes = kSheetMode,
     .excludes = "--answers-only",
     .valueName = "PART",
     .help = "印刷するもの: problems 生徒用の問題（既定）、key 答え、\n"
             "solutions 解き方、all 3 つとも（各部は新しいページから）\n"
             "what the sheet prints: problems, the students' pages\n"
             "(the default; no seed, command or link on them);\n"
             "key, the short answer key; solutions, the worked\n"
             "solutions; all, the three, each from a new page\n"},
    {.id = Id::kAnswersOnly,
     .name = "--answers-only",
     .takes = Takes::kNothing,
     .modes = kSheetMode,
     .help = "答えだけ（--print key と同じ） / the same as --print key;\n"
             "with --format text one answer a line: (1) ｘ = 3\n"},
    {.id = Id::kTitle,
     .name = "--title",
     .takes = Takes::kText,
     .hi = sheet::kMaxTitleCharacters,
     .modes = kSheetMode,
     .valueName = "TEXT",
     .help = "見出しに程度の名前の代わりに TEXT（{maxTitle} 文字まで）\n"
             "the sheet's title in place of the level's name\n"
             "(at most {maxTitle} characters; also with a FILE)\n"},
    {.id = Id::kFormat,
     .name = "--format",
     .takes = Takes::kChoice,
     .choices = kFormats,
     .modes = kSheetMode | kClassMode,
     .valueName = "text",
     .help = "問題だけを 1 行に 1 つ / just the problems, one a line\n"
             "(the answers with --print key);\n"
             "--class では csv で表を CSV に / with --class, csv:\n"
             "the table as CSV for a spreadsheet\n"},
    {.id = Id::kOutput,
     .name = "-o",
     .shortName = "-o",
     .takes = Takes::kFileName,
     .modes = kSheetMode,
     .valueName = "FILE",
     .help = "プリントを FILE に書く / write the sheet to FILE\n"},
    {.id = Id::kRecord,
     .name = "--record",
     .takes = Takes::kFileName,
     .modes = kPracticeMode,
     .valueName = "FILE",
     .help = "練習の記録（提出用、JSON）を FILE に書く。式が 1 つ\n"
             "終わるたびに書きかえる\n"
             "write the practice record (JSON, to hand in) to\n"
             "FILE, again after each equation\n"},
    {.id = Id::kName,
     .name = "--name",
     .takes = Takes::kText,
     .modes = kPracticeMode,
     .needs = "--record",
     .valueName = "TEXT",
     .help = "記録に書く名前 / the student's name in the record\n"},
    {.id = Id::kNumber,
     .name = "--number",
     .takes = Takes::kWhole,
     .lo = 1,
     .hi = kMaxNumber,
     .modes = kPracticeMode,
     .needs = "--record",
     .valueName = "N",
     .help = "記録に書く出席番号 / the student's number in the class\n"},
    {.id = Id::kClass,
     .name = "--class",
     .takes = Takes::kNothing,
     .selects = kClassMode,
     .excludes = "--practice --sheet",
     .help = "提出された練習の記録（FILE...）からクラス一覧を作る\n"
             "the class table of the practice records FILE...\n"
             "(.json, texts of #r= links, .zip of them): a row\n"
             "per student (name and number), by number\n"},
    {.id = Id::kHelp,
     .name = "--help",
     .takes = Takes::kNothing,
     .help = "この説明を表示して終了 / display this help and exit\n"},
    {.id = Id::kVersion,
     .name = "--version",
     .takes = Takes::kNothing,
     .help = "バージョンを表示して終了\n"
             "output version information and exit\n"},
};
inline constexpr int kOptionCount = static_cast<int>(std::size(kOptions));
// The column where every option's description starts in the help.
inline constexpr size_t kHelpColumn = 22;

// The help before the options, and after them.
inline constexpr std::string_view kHelpHead =
    "使い方: ichiji [オプション]... [ファイル]...\n"
    "Usage: ichiji [OPTION]... [FILE]...\n"
    "\n"
    "変数 x の一次方程式の解き方を、段階ごとに日本語で示します。式は 1 行に\n"
    "1 つずつ、各ファイルから順に、ファイルがないか - のときは標準入力から\n"
    "読みます。端末のプロンプトで空の行を入力すると終了します。ファイルや\n"
    "パイプの空行は読み飛ばします。空白や全角文字（２ｘ＝４）も使えます。\n"
    "Shows, step by step and in Japanese, how to solve linear equations in one\n"
    "variable x. Reads one equation per line from each FILE in turn, or from\n"
    "standard input when there is no FILE or FILE is -. An empty line at a\n"
    "terminal's prompt ends the tutor; blank lines in a FILE or a pipe are\n"
    "skipped. Spaces and full-width characters are fine (2x + 3 = 7, ２ｘ＝４).\n"
    "\n";

inline constexpr std::string_view kHelpTail =
    "\n"
    "終了ステータス / Exit status:\n"
    "  0      正常終了 / normal end\n"
    "  1      読み書きまたはファイルのエラー / a read, write or file error\n"
    "  2      使い方の誤り / a usage error\n"
    "  128+N  シグナル N で終了 / ended by signal N\n"
    "\n"
    "例 / Examples:\n"
    "  ichiji                          式をプロンプトで入力する\n"
    "                                  type equations at the prompt\n"
    "  ichiji sheet.txt > answers.txt  ファイルの式をすべて解く\n"
    "                                  answer a sheet of equations\n"
    "  ichiji -p --level 3             かっこの問題を練習する\n"
    "                                  practise equations with brackets\n"
    "  ichiji -p work.txt              生徒の途中の式を確かめる\n"
    "                                  check a student's typed working\n"
    "  ichiji --sheet --level 3 -o sheet.html\n"
    "                                  かっこのある方程式のプリントを作る\n"
    "                                  make a sheet of equations with brackets\n"
    "  ichiji --sheet --level 3 --seed 7 --print key -o key.html\n"
    "                                  そのプリントの答えを作る\n"
    "                                  make that sheet's answer key\n"
    "  ichiji -p --record 12.json --name 山田 --number 12\n"
    "                                  練習して記録を提出用に書く\n"
    "                                  practise, keeping a record to hand in\n"
    "  ichiji --class records/*.json --format csv > class.csv\n"
    "                                  クラス一覧を表計算ソフト用に書く\n"
    "                                  the class table for a spreadsheet\n"
    "\n"
    "練習では、次の式を入力しなさい? に式を 1 行ずつ入力します。解が変わらない\n"
    "行は「〇 移項」などの名前で受け入れ、解が変わる行は「✕」とまちがいの種類を\n"
    "示します。? でヒント（何をするか、どうするか、次の行。分母は最小公倍数をかけて\n"
    "はらう）、空の行で残りの解き方を表示します。最後は x=数、または 不能・不定 を\n"
    "入力します。式の終わりに、正しい式の行数、まちがいの数と種類、ヒントの数を\n"
    "表示します。\n"
    "ファイルでは、式のあとに 1 行ずつ途中の式を書き、式と式の間は空行にします。\n"
    "In practice mode each line of working is typed at 次の式を入力しなさい?. A\n"
    "line that keeps the solutions is accepted and named (〇 移項, ...); one that\n"
    "changes them is refused with ✕ and the kind of mistake. ? gives a hint (what\n"
    "to do, how, then the next line; denominators are cleared by their least\n"
    "common multiple); an empty line shows the rest of the solution. The last\n"
    "line is x=number, or 不能 (no solution) or 不定 (every x). Each equation ends\n"
    "with a count of the lines accepted, the mistakes by kind and the hints.\n"
    "In a FILE, each equation is followed by its lines of working, one to a line,\n"
    "with a blank line before the next equation.\n"
    "\n"
    "環境変数 NO_COLOR（空でない値）または TERM=dumb で色を使いません。色は\n"
    "端末の terminfo に色があるときだけ使います。\n"
    "NO_COLOR set to a non-empty value, or TERM=dumb, turns colour off; colour\n"
    "is shown only where the terminal's terminfo description has it.\n";

// The limits that the help's {name} stands for.
inline constexpr std::pair<std::string_view, int64_t> kLimits[] = {
    {"{minLevel}", problems::kMinLevel},
    {"{maxLevel}", problems::kMaxLevel},
    {"{defaultLevel}", sheet::kDefaultLevel},
    {"{minSeed}", kMinSeed},
    {"{maxSeed}", sheet::kMaxSeed},
    {"{minCount}", sheet::kMinCount},
    {"{maxCount}", sheet::kMaxCount},
    {"{defaultCount}", sheet::kDefaultCount},
    {"{maxNumber}", kMaxNumber},
    {"{maxTitle}", sheet::kMaxTitleCharacters},
};

}  // namespace app::options
