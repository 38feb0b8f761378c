// The option table and the reading of a command line against it; the help is built from the
// table, its ranges from the limits' constants.
#include "app/command_line.h"

#include <array>
#include <utility>

#include "problems/problems.h"

namespace app {

namespace {

constexpr int64_t kMinSeed = 0;

// The modes a run can be in, as bits: an option belongs to one or more of them.
enum Mode : unsigned { kTutorMode = 1, kPracticeMode = 2, kSheetMode = 4, kEveryMode = 7 };

enum class Id {
  kPractice,
  kLevel,
  kSeed,
  kSheet,
  kCount,
  kAnswersOnly,
  kFormat,
  kOutput,
  kHelp,
  kVersion
};

// What follows an option: nothing, a whole number in lo..hi, one of `choices`, a file name.
enum class Takes { kNothing, kWhole, kChoice, kFileName };

constexpr std::array<std::string_view, 2> kFormats = {"text", "html"};

struct Option {
  Id id;
  std::string_view name;            // "--level", or "-o" for an option with no long name
  std::string_view shortName = {};  // "-p", or "" for none
  Takes takes;
  int64_t lo = 0, hi = 0;  // Takes::kWhole's range
  std::span<const std::string_view> choices = {};
  unsigned modes = kEveryMode;     // the modes it is used in
  unsigned selects = 0;            // the mode it asks for, 0 for none
  std::string_view excludes = {};  // an option it is not used with, "" for none
  // Its lines of the help; {minLevel} and the like stand for the limits.
  std::string_view help;
};

constexpr Option kOptions[] = {
    {.id = Id::kPractice,
     .name = "--practice",
     .shortName = "-p",
     .takes = Takes::kNothing,
     .selects = kPracticeMode,
     .excludes = "--sheet",
     .help = "  -p, --practice   練習: 式を 1 行ずつ自分で解き、1 行ごとに確かめる\n"
             "                   practice: solve the equation line by line yourself;\n"
             "                   each line is checked against the line before\n"},
    // Every mode takes a level and a seed, the tutor's without using them.
    {.id = Id::kLevel,
     .name = "--level",
     .takes = Takes::kWhole,
     .lo = problems::kMinLevel,
     .hi = problems::kMaxLevel,
     .help = "      --level N    ? で出す問題の程度 {minLevel}〜{maxLevel}"
             "（既定 {defaultLevel}）/ level of the problems\n"
             "                   that ? gives, {minLevel} to {maxLevel} (default {defaultLevel}): "
             "1 ax=b, 2 ax+b=c and x on\n"
             "                   both sides, 3 brackets, 4 fractions, 5 decimals, 6 mixed\n"},
    {.id = Id::kSeed,
     .name = "--seed",
     .takes = Takes::kWhole,
     .lo = kMinSeed,
     .hi = sheet::kMaxSeed,
     .help = "      --seed N     問題の並びを N（{minSeed}〜{maxSeed}）で決める\n"
             "                   the same N gives the same problems\n"},
    {.id = Id::kSheet,
     .name = "--sheet",
     .takes = Takes::kNothing,
     .selects = kSheetMode,
     .help = "      --sheet    印刷用のプリント（問題と解き方、HTML）を書き出す\n"
             "                 write a printable sheet of problems and worked solutions\n"
             "                 (HTML); its problems are of --level (default {defaultLevel}), "
             "with --seed\n"
             "                 ({minSeed} to {maxSeed}; chosen when not given, shown in the "
             "footer)\n"},
    {.id = Id::kCount,
     .name = "--count",
     .takes = Takes::kWhole,
     .lo = sheet::kMinCount,
     .hi = sheet::kMaxCount,
     .modes = kSheetMode,
     .help = "      --count N  プリントの問題の数 {minCount}〜{maxCount}（既定 {defaultCount}）"
             "/ problems on the sheet\n"},
    {.id = Id::kAnswersOnly,
     .name = "--answers-only",
     .takes = Takes::kNothing,
     .modes = kSheetMode,
     .help = "      --answers-only  解き方の代わりに答えだけ / a short answer key instead\n"},
    {.id = Id::kFormat,
     .name = "--format",
     .takes = Takes::kChoice,
     .choices = kFormats,
     .modes = kSheetMode,
     .help = "      --format text   問題だけを 1 行に 1 つ / just the problems, one a line\n"},
    {.id = Id::kOutput,
     .name = "-o",
     .shortName = "-o",
     .takes = Takes::kFileName,
     .modes = kSheetMode,
     .help = "  -o FILE        プリントを FILE に書く / write the sheet to FILE\n"},
    {.id = Id::kHelp,
     .name = "--help",
     .takes = Takes::kNothing,
     .help = "      --help     この説明を表示して終了 / display this help and exit\n"},
    {.id = Id::kVersion,
     .name = "--version",
     .takes = Takes::kNothing,
     .help = "      --version  バージョンを表示して終了 / output version information and exit\n"},
};
constexpr int kOptionCount = static_cast<int>(std::size(kOptions));

constexpr std::string_view kHelpHead =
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

constexpr std::string_view kHelpTail =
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
const std::pair<std::string_view, int64_t> kLimits[] = {
    {"{minLevel}", problems::kMinLevel},      {"{maxLevel}", problems::kMaxLevel},
    {"{defaultLevel}", sheet::kDefaultLevel}, {"{minSeed}", kMinSeed},
    {"{maxSeed}", sheet::kMaxSeed},           {"{minCount}", sheet::kMinCount},
    {"{maxCount}", sheet::kMaxCount},         {"{defaultCount}", sheet::kDefaultCount},
};

void appendFilled(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const size_t open = text.find('{');
    out += text.substr(0, open);
    if (open == std::string_view::npos) return;
    text.remove_prefix(open);
    bool named = false;
    for (const auto& [name, value] : kLimits) {
      if (!text.starts_with(name)) continue;
      out += std::to_string(value);
      text.remove_prefix(name.size());
      named = true;
      break;
    }
    if (!named) {
      out += '{';
      text.remove_prefix(1);
    }
  }
}

int find(std::string_view name) {
  for (int i = 0; i < kOptionCount; ++i) {
    if (name == kOptions[i].name ||
        (!kOptions[i].shortName.empty() && name == kOptions[i].shortName)) {
      return i;
    }
  }
  return -1;
}

Exit usage(const std::string& complaint) {
  return {kUsageError, complaint + "\nTry 'ichiji --help' for more information."};
}

std::string quoted(std::string_view text) {
  std::string out(1, '\'');
  out += text;
  out += '\'';
  return out;
}

// The range or choices an option's value must be in, for the complaint.
std::string rangeText(const Option& option) {
  if (option.takes == Takes::kWhole) {
    return std::to_string(option.lo) + " to " + std::to_string(option.hi);
  }
  std::string out;
  for (const std::string_view choice : option.choices) {
    if (!out.empty()) out += " or ";
    out += choice;
  }
  return out;
}

// Puts `value` of the option into `command`; a complaint when it is not one the option takes.
std::optional<Exit> take(const Option& option, std::string_view value, CommandLine& command) {
  const auto invalid = [&] {
    return usage("invalid argument " + quoted(value) + " for " + quoted(option.name) + " (" +
                 rangeText(option) + ")");
  };
  std::optional<int64_t> whole;
  if (option.takes == Takes::kWhole) {
    whole = readWhole(value, option.lo, option.hi);
    if (!whole) return invalid();
  } else if (option.takes == Takes::kChoice) {
    bool known = false;
    for (const std::string_view choice : option.choices) known = known || choice == value;
    if (!known) return invalid();
  } else if (value.empty()) {
    return usage("option " + quoted(option.name) + " needs a file name");
  }
  switch (option.id) {
    case Id::kLevel:
      command.level = static_cast<int>(*whole);
      break;
    case Id::kSeed:
      command.seed = whole;
      break;
    case Id::kCount:
      command.count = static_cast<int>(*whole);
      break;
    case Id::kFormat:
      command.textFormat = value == "text";
      break;
    default:
      command.output = value;
  }
  return std::nullopt;
}

// The option that takes nothing; an Exit for --help and --version.
std::optional<Exit> flag(const Option& option, CommandLine& command) {
  switch (option.id) {
    case Id::kPractice:
      command.practice = true;
      break;
    case Id::kSheet:
      command.sheet = true;
      break;
    case Id::kAnswersOnly:
      command.answersOnly = true;
      break;
    case Id::kHelp:
      return Exit{0, helpText()};
    default:
      return Exit{0, "ichiji " ICHIJI_VERSION "\n"};
  }
  return std::nullopt;
}

// Whether the options given (indices into kOptions, in order) may be used together.
std::optional<Exit> checkModes(const std::vector<int>& given) {
  bool asked[kOptionCount] = {};
  unsigned selected = 0;  // the modes asked for; the tutor's when none is
  for (const int i : given) {
    asked[i] = true;
    selected |= kOptions[i].selects;
  }
  if (selected == 0) selected = kTutorMode;
  for (const int i : given) {
    const Option& option = kOptions[i];
    if (option.selects != 0 || (option.modes & selected) != 0) continue;
    for (const Option& selector : kOptions) {
      if ((selector.selects & option.modes) != 0) {
        return usage("option " + quoted(option.name) + " is used with " +
                     std::string(selector.name));
      }
    }
  }
  for (const int i : given) {
    const int excluded = kOptions[i].excludes.empty() ? -1 : find(kOptions[i].excludes);
    if (excluded >= 0 && asked[excluded]) {
      return usage(std::string(kOptions[excluded].name) + " and " + std::string(kOptions[i].name) +
                   " are not used together");
    }
  }
  return std::nullopt;
}

}  // namespace

std::variant<CommandLine, Exit> parse(std::span<const std::string_view> args) {
  CommandLine command;
  std::vector<int> given;
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!options || arg == "-" || !arg.starts_with("-")) {
      command.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options = false;
      continue;
    }
    // "--name VALUE", "--name=VALUE" and, for a short option that takes one, "-oVALUE".
    std::string_view name = arg;
    std::optional<std::string_view> value;
    const size_t equals = arg.find('=');
    if (arg.starts_with("--") && equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (!arg.starts_with("--") && arg.size() > 2) {
      const int shortOption = find(arg.substr(0, 2));
      if (shortOption >= 0 && kOptions[shortOption].takes != Takes::kNothing) {
        name = arg.substr(0, 2);
        value = arg.substr(2);
      }
    }
    const int at = find(name);
    if (at < 0) {
      return usage(arg.starts_with("--") ? "unrecognized option " + quoted(arg)
                                         : "invalid option -- " + quoted(arg.substr(1, 1)));
    }
    const Option& option = kOptions[at];
    std::optional<Exit> end;
    if (option.takes == Takes::kNothing) {
      if (value) return usage("option " + quoted(option.name) + " doesn't allow an argument");
      end = flag(option, command);
    } else {
      if (!value && i + 1 >= args.size()) {
        return usage("option " + quoted(option.name) + " requires an argument");
      }
      end = take(option, value ? *value : args[++i], command);
    }
    if (end) return *end;
    given.push_back(at);
  }
  if (std::optional<Exit> end = checkModes(given)) return *end;
  return command;
}

std::string helpText() {
  std::string out(kHelpHead);
  for (const Option& option : kOptions) appendFilled(out, option.help);
  out += kHelpTail;
  return out;
}

std::optional<int64_t> readWhole(std::string_view text, int64_t lo, int64_t hi) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

sheet::SheetOptions sheetOptions(const CommandLine& command) {
  sheet::SheetOptions options;
  options.level = command.level;
  options.count = command.count;
  options.seed = command.seed.value_or(0);
  options.answersOnly = command.answersOnly;
  return options;
}

}  // namespace app
