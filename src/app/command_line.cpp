// The reading of a command line against the option table (app/option_table.h); the help is
// built from the table, its ranges from the limits' constants.
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "app/option_table.h"
#include "app/report.h"

namespace app {

namespace {

using options::Id;
using options::kHelpColumn;
using options::kHelpHead;
using options::kHelpTail;
using options::kLimits;
using options::kOptionCount;
using options::kOptions;
using options::kTutorMode;
using options::Option;
using options::Takes;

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

// A usage error: the complaint in English, then in Japanese on a line of its own, then the
// pointer to --help.
Exit usage(std::string_view english, std::string_view japanese) {
  std::string text(english);
  text += '\n';
  text += kReportPrefix;
  text += japanese;
  text += "\nTry 'ichiji --help' for more information.";
  return {kUsageError, std::move(text)};
}

// The parts one after another: a complaint put together from the option's own texts.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

std::string quoted(std::string_view text) { return joined({"'", text, "'"}); }

// The modes a choice is taken in: those asked for where the option is used in one of
// them, else the first of the option's own.
unsigned choiceModes(const Option& option, unsigned selected) {
  if ((option.modes & selected) != 0) return option.modes & selected;
  return option.modes & (~option.modes + 1);
}

// The range or choices an option's value must be in, for the complaint: "1 to 6" and
// "text or html", or in Japanese "1〜6" and "text か html"; the choices of `modes`; "at most
// 40 characters", "40 文字まで".
std::string rangeText(const Option& option, bool japanese, unsigned modes) {
  if (option.takes == Takes::kText) {
    return japanese ? joined({std::to_string(option.hi), " 文字まで"})
                    : joined({"at most ", std::to_string(option.hi), " characters"});
  }
  if (option.takes == Takes::kWhole) {
    std::string out = std::to_string(option.lo);
    out += japanese ? "〜" : " to ";
    out += std::to_string(option.hi);
    return out;
  }
  std::string out;
  for (const options::Choice& choice : option.choices) {
    if ((choice.modes & modes) == 0) continue;
    if (!out.empty()) out += japanese ? " か " : " or ";
    out += choice.name;
  }
  return out;
}

// What follows the option when it is missing, in Japanese with its particle:
// " 1〜6 の数が", " text か html が", "ファイル名が", "文字が".
std::string wantedValue(const Option& option, unsigned modes) {
  if (option.takes == Takes::kFileName) return "ファイル名が";
  if (option.takes == Takes::kText) return "文字が";
  return joined(
      {" ", rangeText(option, true, modes), option.takes == Takes::kWhole ? " の数が" : " が"});
}

Exit missingValue(const Option& option, std::string_view english, unsigned modes) {
  return usage(joined({"option ", quoted(option.name), english}),
               joined({option.name, " のあとに", wantedValue(option, modes), "必要です"}));
}

// Puts `value` of the option into `command`; a complaint when it is not one the option takes
// in the modes `selected`.
std::optional<Exit> take(const Option& option, std::string_view value, CommandLine& command,
                         unsigned selected) {
  const unsigned modes = choiceModes(option, selected);
  const auto invalid = [&] {
    return usage(joined({"invalid argument ", quoted(value), " for ", quoted(option.name), " (",
                         rangeText(option, false, modes), ")"}),
                 joined({option.name, " に「", value, "」は指定できません（",
                         rangeText(option, true, modes), "）"}));
  };
  std::optional<int64_t> whole;
  if (option.takes == Takes::kWhole) {
    whole = readWhole(value, option.lo, option.hi);
    if (!whole) return invalid();
  } else if (option.takes == Takes::kChoice) {
    bool known = false;
    for (const options::Choice& choice : option.choices) {
      known = known || (choice.name == value && (choice.modes & modes) != 0);
    }
    if (!known) return invalid();
  } else if (option.takes == Takes::kText && option.hi > 0 && !value.empty() &&
             sheet::characterCount(value) > option.hi) {
    return invalid();
  } else if (value.empty()) {
    return missingValue(
        option, option.takes == Takes::kText ? " needs a text" : " needs a file name", modes);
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
      command.csvFormat = value == "csv";
      break;
    case Id::kRecord:
      command.record = value;
      break;
    case Id::kName:
      command.name = value;
      break;
    case Id::kNumber:
      command.number = whole;
      break;
    case Id::kTitle:
      command.title = value;
      break;
    case Id::kPrint:
      for (size_t p = 0; p < std::size(sheet::kPrintNames); ++p) {
        if (sheet::kPrintNames[p] == value) command.print = static_cast<sheet::Print>(p);
      }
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
    case Id::kClass:
      command.classView = true;
      break;
    case Id::kAnswersOnly:
      command.print = sheet::Print::kKey;
      break;
    case Id::kLcm:
      command.multiple = steps::Multiple::kLeast;
      break;
    case Id::kHelp:
      return Exit{0, helpText()};
    default:
      return Exit{0, "ichiji " ICHIJI_VERSION "\n"};
  }
  return std::nullopt;
}

// The complaint for `option` given without a mode it is used in: the options that ask for
// those modes, named as the help names them first ("-p or --sheet").
Exit outOfMode(const Option& option) {
  std::string english = joined({"option ", quoted(option.name), " is used with "});
  std::string japanese(option.name);
  japanese += " は ";
  bool first = true;
  for (const Option& selector : kOptions) {
    if ((selector.selects & option.modes) == 0) continue;
    if (!first) {
      english += " or ";
      japanese += " か ";
    }
    const std::string_view name = selector.shortName.empty() ? selector.name : selector.shortName;
    english += name;
    japanese += name;
    first = false;
  }
  japanese += " と使います";
  return usage(english, japanese);
}

// Whether the options given (indices into kOptions, in order) may be used together, and
// beside the FILEs when `files`.
std::optional<Exit> checkModes(const std::vector<int>& given, bool files) {
  bool asked[kOptionCount] = {};
  unsigned selected = 0;  // the modes asked for; the tutor's when none is
  for (const int i : given) {
    asked[i] = true;
    selected |= kOptions[i].selects;
  }
  if (selected == 0) selected = kTutorMode;
  for (const int i : given) {
    const Option& option = kOptions[i];
    if (option.selects == 0 && (option.modes & selected) == 0) return outOfMode(option);
  }
  for (const int i : given) {
    for (std::string_view rest = kOptions[i].excludes; !rest.empty();) {
      const size_t blank = std::min(rest.find(' '), rest.size());
      const int excluded = find(rest.substr(0, blank));
      rest.remove_prefix(std::min(blank + 1, rest.size()));
      if (excluded < 0 || !asked[excluded]) continue;
      const std::string_view one = kOptions[excluded].name;
      const std::string_view other = kOptions[i].name;
      return usage(joined({one, " and ", other, " are not used together"}),
                   joined({one, " と ", other, " はいっしょに使えません"}));
    }
    const int needed = kOptions[i].needs.empty() ? -1 : find(kOptions[i].needs);
    if (needed >= 0 && !asked[needed]) {
      const std::string_view name = kOptions[i].name;
      const std::string_view other = kOptions[needed].name;
      return usage(joined({"option ", quoted(name), " is used with ", other}),
                   joined({name, " は ", other, " と使います"}));
    }
  }
  for (const int i : given) {
    const Option& option = kOptions[i];
    if (files && (option.notWithFiles & selected) != 0) {
      return usage(joined({"option ", quoted(option.name), " is not used with a FILE"}),
                   joined({option.name, " はファイルといっしょに使えません"}));
    }
  }
  return std::nullopt;
}

// The modes that the options among `args` ask for, read ahead so that a value can be
// checked against the mode it is given in.
unsigned selectedModes(std::span<const std::string_view> args) {
  unsigned selected = 0;
  for (size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    const int at = find(args[i]);
    if (at < 0) continue;
    selected |= kOptions[at].selects;
    if (kOptions[at].takes != Takes::kNothing) ++i;  // its value
  }
  return selected;
}

// The help's first column for `option`: "  -p, --practice", "      --level N", "  -o FILE".
constexpr size_t labelSize(const Option& option) {
  size_t size = 2 + option.name.size();
  if (option.shortName.empty()) size += 4;
  if (!option.shortName.empty() && option.shortName != option.name) size += 4;
  if (!option.valueName.empty()) size += 1 + option.valueName.size();
  return size;
}

constexpr bool labelsFit() {
  for (const Option& option : kOptions) {
    if (labelSize(option) + 2 > kHelpColumn) return false;
  }
  return true;
}
static_assert(labelsFit(), "an option's name leaves no room before kHelpColumn");

void appendOptionHelp(std::string& out, const Option& option) {
  out += "  ";
  if (option.shortName.empty()) {
    out += "    ";
  } else if (option.shortName != option.name) {
    out += option.shortName;
    out += ", ";
  }
  out += option.name;
  if (!option.valueName.empty()) {
    out += ' ';
    out += option.valueName;
  }
  out.append(kHelpColumn - labelSize(option), ' ');
  std::string_view lines = option.help;
  for (bool first = true; !lines.empty(); first = false) {
    if (!first) out.append(kHelpColumn, ' ');
    const size_t end = lines.find('\n') + 1;
    appendFilled(out, lines.substr(0, end));
    lines.remove_prefix(end);
  }
}

}  // namespace

std::variant<CommandLine, Exit> parse(std::span<const std::string_view> args) {
  CommandLine command;
  std::vector<int> given;
  bool options = true;
  const unsigned selected = selectedModes(args);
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
      return usage(arg.starts_with("--") ? joined({"unrecognized option ", quoted(arg)})
                                         : joined({"invalid option -- ", quoted(arg.substr(1, 1))}),
                   joined({arg, " というオプションはありません"}));
    }
    const Option& option = kOptions[at];
    std::optional<Exit> end;
    if (option.takes == Takes::kNothing) {
      if (value) {
        return usage(joined({"option ", quoted(option.name), " doesn't allow an argument"}),
                     joined({option.name, " に値はつけません"}));
      }
      end = flag(option, command);
    } else {
      if (!value && i + 1 >= args.size()) {
        return missingValue(option, " requires an argument", choiceModes(option, selected));
      }
      end = take(option, value ? *value : args[++i], command, selected);
    }
    if (end) return *end;
    given.push_back(at);
  }
  if (std::optional<Exit> end = checkModes(given, !command.files.empty())) return *end;
  if (command.classView && command.files.empty()) {
    return usage("option '--class' needs the files of the records",
                 "--class のあとに記録のファイルが必要です");
  }
  return command;
}

std::string helpText() {
  std::string out(kHelpHead);
  for (const Option& option : kOptions) appendOptionHelp(out, option);
  out += kHelpTail;
  return out;
}

std::string_view version() { return ICHIJI_VERSION; }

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
  options.print = command.print;
  options.title = command.title;
  return options;
}

}  // namespace app
