// The command line read into a value: argument lists against what they ask for, or the
// status and message they end with.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <variant>
#include <vector>

#include "screen/text.h"

namespace {

using app::CommandLine;
using app::Exit;

// Checks app::parse() from argument lists to either a CommandLine or an Exit, then the help text's
// limits and layout, and app::readWhole(). A Case pairs the arguments with a function that edits a
// default CommandLine, so a row states just the fields its arguments change. The parsed value is
// then compared whole, and an option that also altered some other field fails its row. Refused
// lines have their own table, which builds the full message from its two languages.
struct Case {
  // The list refers to an array it does not own. That array lives as long as the Case only because
  // the rows are initialized in place with braces; a Case copied out of the table's scope would be
  // left with dangling arguments.
  std::initializer_list<std::string_view> args;
  std::function<void(CommandLine&)> expect;  // what the defaults change into
};

TEST(CommandLine, ReadsWhatIsAskedFor) {
  const Case kCases[] = {
      {{}, [](CommandLine&) {}},
      {{"a.txt", "-", "b"},
       [](CommandLine& c) {
         // A lone "-" is a file like the others, not an option, and the files keep the order they
         // were typed in.
         c.files = {"a.txt", "-", "b"};
       }},
      {{"-p", "--level", "3"},
       [](CommandLine& c) {
         c.practice = true;
         c.level = 3;
       }},
      {{"--practice", "--level=6", "--seed=0", "w.txt"},
       [](CommandLine& c) {
         c.practice = true;
         // A long option takes its value after "=" as well as from the next argument, and both
         // forms may stand in one line.
         c.level = 6;
         c.seed = 0;
         c.files = {"w.txt"};
       }},
      {{"--sheet", "--level", "003", "--seed", "2147483647"},
       [](CommandLine& c) {
         c.sheet = true;
         // Leading zeros do not matter and do not mean octal: "003" is level 3.
         c.level = 3;
         // The highest seed allowed; 2147483648, one more, is refused in the next test.
         c.seed = 2147483647;
       }},
      {{"--lcm", "x.txt"},
       [](CommandLine& c) {
         // --lcm needs neither -p nor --sheet, unlike --level and --seed, which are refused beside
         // a plain file.
         c.multiple = steps::Multiple::kLeast;
         c.files = {"x.txt"};
       }},
      {{"-p", "--lcm"},
       [](CommandLine& c) {
         c.practice = true;
         c.multiple = steps::Multiple::kLeast;
       }},
      {{"--sheet", "--count", "200", "--answers-only", "--format", "text", "-o", "out.html"},
       [](CommandLine& c) {
         c.sheet = true;
         c.count = 200;
         // --answers-only sets the same field to the same value as --print=key, which is why the
         // two are refused together below.
         c.print = sheet::Print::kKey;
         c.textFormat = true;
         c.output = "out.html";
       }},
      {{"--sheet", "--print", "solutions", "--print=all"},
       [](CommandLine& c) {
         c.sheet = true;
         // A repeated option is no error: the last one counts, here "all" after "solutions".
         c.print = sheet::Print::kAll;
       }},
      {{"--sheet", "--print=key", "own.txt"},
       [](CommandLine& c) {
         c.sheet = true;
         c.print = sheet::Print::kKey;
         // --print goes with a file of problems, while --count, --level and --seed, which are
         // about drawing problems, are refused with one.
         c.files = {"own.txt"};
       }},
      {{"--count=1", "-oout", "--format=html", "--sheet"},
       [](CommandLine& c) {
         // --sheet comes last here, so whether --count, -o and --format are allowed can be decided
         // only after the whole line is read. Checking each option as it is met would refuse this
         // row at --count.
         c.sheet = true;
         c.count = 1;
         c.output = "out";
       }},
      {{"--sheet", "-o=x", "-o", "--sheet"},
       [](CommandLine& c) {
         c.sheet = true;
         // An option that needs a value takes the next argument even when it looks like an option.
         // The second "--sheet" is therefore the file name, and it replaces the value of the
         // earlier -o.
         c.output = "--sheet";
       }},
      {{"--sheet", "--answers-only", "--format", "text", "-o", "k.txt", "own.txt"},
       [](CommandLine& c) {
         c.sheet = true;
         c.print = sheet::Print::kKey;
         c.textFormat = true;
         c.output = "k.txt";
         c.files = {"own.txt"};
       }},
      // A title of 40 characters, beside a FILE too; an invalid byte counts as one.
      {{"--sheet", "--title",
        "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十",
        "own.txt"},
       [](CommandLine& c) {
         c.sheet = true;
         c.title =
             "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
         c.files = {"own.txt"};
       }},
      {{"--title=<b>\xff", "--sheet"},
       [](CommandLine& c) {
         c.sheet = true;
         // The title is kept byte for byte: the markup is not escaped and the byte that is not
         // UTF-8 is not replaced at this stage.
         c.title = "<b>\xff";
       }},
      {{"--", "-p", "--level=9", "-", "--"},
       [](CommandLine& c) {
         // The first "--" ends the options. What follows is a file name unread, so level 9 raises
         // no range error and the second "--" is itself a file.
         c.files = {"-p", "--level=9", "-", "--"};
       }},
      {{"-p", "--record", "12.json", "--name=山田 太郎", "--number", "12"},
       [](CommandLine& c) {
         c.practice = true;
         c.record = "12.json";
         c.name = "山田 太郎";
         c.number = 12;
       }},
      {{"--record=r.json", "-p", "--name", "--class"},
       [](CommandLine& c) {
         c.practice = true;
         c.record = "r.json";
         // --name consumes "--class" as its text, so classView stays false and no clash with -p is
         // reported.
         c.name = "--class";
       }},
      {{"--format", "csv", "--class", "a.json", "b.json"},
       [](CommandLine& c) {
         c.classView = true;
         // "csv" is valid with --class but refused with --sheet. As --format stands before --class
         // here, its value can be judged only once the mode is known.
         c.csvFormat = true;
         c.files = {"a.json", "b.json"};
       }},
      {{"--class", "--format=text", "a.json"},
       [](CommandLine& c) {
         c.classView = true;
         c.textFormat = true;
         c.files = {"a.json"};
       }},
  };
  for (const Case& c : kCases) {
    const std::vector<std::string_view> args(c.args);
    CommandLine expected;
    c.expect(expected);
    const auto parsed = app::parse(args);
    // Stops the test at the first list that is refused, since std::get<CommandLine> below would
    // throw on an Exit. The streamed std::get<Exit> is evaluated only when the assertion fails, so
    // it does not throw for accepted lists.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed))
        << args.size() << " " << std::get<Exit>(parsed).text;
    // The first row has no arguments, so args[0] has to be guarded in the message.
    EXPECT_EQ(std::get<CommandLine>(parsed), expected) << (args.empty() ? "" : args[0]);
  }
}

// Each complaint in English, then in Japanese.
TEST(CommandLine, RefusesWithTheComplaint) {
  // Rows cover bad values, unknown options and options that do not go together. A clash of modes
  // is reported ahead of a misplaced option: "--count 5 --practice --sheet" names the two modes,
  // in the same order as "--sheet -p" does. For a short option with text attached, the English
  // names the letter alone and the Japanese the whole argument, as with "-p3".
  const struct {
    std::initializer_list<std::string_view> args;
    std::string_view english, japanese;
  } kCases[] = {
      {{"--level", "0"},
       "invalid argument '0' for '--level' (1 to 6)",
       "--level に「0」は指定できません（1〜6）"},
      {{"-p", "--level=7"},
       "invalid argument '7' for '--level' (1 to 6)",
       "--level に「7」は指定できません（1〜6）"},
      {{"--level="},
       "invalid argument '' for '--level' (1 to 6)",
       "--level に「」は指定できません（1〜6）"},
      {{"--level", "--sheet"},
       "invalid argument '--sheet' for '--level' (1 to 6)",
       "--level に「--sheet」は指定できません（1〜6）"},
      {{"--seed", "2147483648"},
       "invalid argument '2147483648' for '--seed' (0 to 2147483647)",
       "--seed に「2147483648」は指定できません（0〜2147483647）"},
      {{"--seed", "-1"},
       "invalid argument '-1' for '--seed' (0 to 2147483647)",
       "--seed に「-1」は指定できません（0〜2147483647）"},
      {{"--sheet", "--count", "201"},
       "invalid argument '201' for '--count' (1 to 200)",
       "--count に「201」は指定できません（1〜200）"},
      {{"--sheet", "--format", "pdf"},
       "invalid argument 'pdf' for '--format' (text or html)",
       "--format に「pdf」は指定できません（text か html）"},
      {{"--sheet", "--print", "answers"},
       "invalid argument 'answers' for '--print' (problems or key or solutions or all)",
       "--print に「answers」は指定できません（problems か key か solutions か all）"},
      {{"--sheet", "--print"},
       "option '--print' requires an argument",
       "--print のあとに problems か key か solutions か all が必要です"},
      {{"--sheet", "--print", "key", "--answers-only"},
       "--answers-only and --print are not used together",
       "--answers-only と --print はいっしょに使えません"},
      {{"-p", "--print", "key"},
       "option '--print' is used with --sheet",
       "--print は --sheet と使います"},
      {{"--level"},
       "option '--level' requires an argument",
       "--level のあとに 1〜6 の数が必要です"},
      {{"--sheet", "--format"},
       "option '--format' requires an argument",
       "--format のあとに text か html が必要です"},
      {{"--sheet", "-o"}, "option '-o' requires an argument", "-o のあとにファイル名が必要です"},
      {{"--sheet", "-o", ""}, "option '-o' needs a file name", "-o のあとにファイル名が必要です"},
      {{"--sheet", "--title", "12345678901234567890123456789012345678901"},
       "invalid argument '12345678901234567890123456789012345678901' for '--title' (at most "
       "40 characters)",
       "--title に「12345678901234567890123456789012345678901」は指定できません（40 文字まで）"},
      {{"--sheet", "--title="}, "option '--title' needs a text", "--title のあとに文字が必要です"},
      {{"--sheet", "--title"},
       "option '--title' requires an argument",
       "--title のあとに文字が必要です"},
      {{"-p", "--title", "x"},
       "option '--title' is used with --sheet",
       "--title は --sheet と使います"},
      {{"--sheet=1"}, "option '--sheet' doesn't allow an argument", "--sheet に値はつけません"},
      {{"--practice=yes"},
       "option '--practice' doesn't allow an argument",
       "--practice に値はつけません"},
      {{"--answers-only="},
       "option '--answers-only' doesn't allow an argument",
       "--answers-only に値はつけません"},
      {{"--lcm=1"}, "option '--lcm' doesn't allow an argument", "--lcm に値はつけません"},
      {{"--help=x"}, "option '--help' doesn't allow an argument", "--help に値はつけません"},
      {{"--bogus"}, "unrecognized option '--bogus'", "--bogus というオプションはありません"},
      {{"--bogus=1"}, "unrecognized option '--bogus=1'", "--bogus=1 というオプションはありません"},
      {{"--=1"}, "unrecognized option '--=1'", "--=1 というオプションはありません"},
      {{"--o=x"}, "unrecognized option '--o=x'", "--o=x というオプションはありません"},
      {{"-x"}, "invalid option -- 'x'", "-x というオプションはありません"},
      {{"-p3"}, "invalid option -- 'p'", "-p3 というオプションはありません"},
      {{"-p=1"}, "invalid option -- 'p'", "-p=1 というオプションはありません"},
      // The first error ends the reading: a later --help is not seen.
      {{"--bogus", "--help"},
       "unrecognized option '--bogus'",
       "--bogus というオプションはありません"},
      // Options of practice and a sheet without -p or --sheet: the first of them is named.
      {{"--level", "3"},
       "option '--level' is used with -p or --sheet",
       "--level は -p か --sheet と使います"},
      {{"--seed=5", "x.txt"},
       "option '--seed' is used with -p or --sheet",
       "--seed は -p か --sheet と使います"},
      {{"--lcm", "--seed", "5", "--level", "3"},
       "option '--seed' is used with -p or --sheet",
       "--seed は -p か --sheet と使います"},
      {{"--count", "5"}, "option '--count' is used with --sheet", "--count は --sheet と使います"},
      {{"-p", "--answers-only"},
       "option '--answers-only' is used with --sheet",
       "--answers-only は --sheet と使います"},
      {{"-ofile"}, "option '-o' is used with --sheet", "-o は --sheet と使います"},
      {{"--format", "text", "--count", "5"},
       "option '--format' is used with --sheet or --class",
       "--format は --sheet か --class と使います"},
      {{"--record", "r.json"}, "option '--record' is used with -p", "--record は -p と使います"},
      {{"-p", "--name", "x"},
       "option '--name' is used with --record",
       "--name は --record と使います"},
      {{"-p", "--record", "r.json", "--number", "0"},
       "invalid argument '0' for '--number' (1 to 9999)",
       "--number に「0」は指定できません（1〜9999）"},
      {{"-p", "--record", "r.json", "--name="},
       "option '--name' needs a text",
       "--name のあとに文字が必要です"},
      {{"--class", "-p", "a.json"},
       "--practice and --class are not used together",
       "--practice と --class はいっしょに使えません"},
      {{"--class"},
       "option '--class' needs the files of the records",
       "--class のあとに記録のファイルが必要です"},
      {{"--class", "--format", "html", "a.json"},
       "invalid argument 'html' for '--format' (text or csv)",
       "--format に「html」は指定できません（text か csv）"},
      {{"--sheet", "--format", "csv"},
       "invalid argument 'csv' for '--format' (text or html)",
       "--format に「csv」は指定できません（text か html）"},
      {{"--sheet", "-p"},
       "--sheet and --practice are not used together",
       "--sheet と --practice はいっしょに使えません"},
      {{"--count", "5", "--practice", "--sheet"},
       "--sheet and --practice are not used together",
       "--sheet と --practice はいっしょに使えません"},
      // A sheet of a teacher's FILE has the file's problems: none to draw.
      {{"--sheet", "--count", "5", "own.txt"},
       "option '--count' is not used with a FILE",
       "--count はファイルといっしょに使えません"},
      {{"own.txt", "--level=3", "--sheet"},
       "option '--level' is not used with a FILE",
       "--level はファイルといっしょに使えません"},
      {{"--sheet", "--seed", "7", "-"},
       "option '--seed' is not used with a FILE",
       "--seed はファイルといっしょに使えません"},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string_view> args(c.args);
    const auto parsed = app::parse(args);
    ASSERT_TRUE(std::holds_alternative<Exit>(parsed)) << c.english;
    // The text starts with the English complaint without a program name, while the Japanese line
    // carries its own "ichiji: ". It ends without a newline, unlike the version text. For "-x" it
    // is "invalid option -- 'x'", then "ichiji: -x というオプションはありません", then the hint about --help.
    const Exit expected{app::kUsageError, std::string(c.english) +
                                              "\nichiji: " + std::string(c.japanese) +
                                              "\nTry 'ichiji --help' for more information."};
    // Compares the status together with the text, so a right message with a wrong exit status
    // fails too.
    EXPECT_EQ(std::get<Exit>(parsed), expected) << std::get<Exit>(parsed).text;
  }
}

TEST(CommandLine, HelpAndVersionEndTheRun) {
  const Exit help{0, app::helpText()};
  // The macro is joined to its neighbours as adjacent string literals, so ICHIJI_VERSION must
  // itself be defined as a quoted string.
  const Exit version{0, "ichiji " ICHIJI_VERSION "\n"};
  // Whichever of --help and --version comes first decides, and nothing after it is read: "--bogus"
  // behind --help goes unreported. The third row also shows that the clash of --sheet and -p, an
  // error by itself, does not come before --version.
  const struct {
    std::initializer_list<std::string_view> args;
    // Refers to the two values above, which must therefore be declared before the table and
    // outlive it.
    const Exit& exit;
  } kCases[] = {
      {{"--help"}, help},
      {{"--help", "--bogus"}, help},
      {{"--sheet", "-p", "--version"}, version},
      {{"--version", "--help"}, version},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string_view> args(c.args);
    const auto parsed = app::parse(args);
    ASSERT_TRUE(std::holds_alternative<Exit>(parsed));
    EXPECT_EQ(std::get<Exit>(parsed), c.exit);
  }
}

// The help's ranges are the limits' own.
TEST(CommandLine, HelpStatesTheLimits) {
  const std::string help = app::helpText();
  // Fragments of both the Japanese and the English help. Changing a limit or a default means
  // changing the matching fragments in both languages here.
  for (const char* part :
       {"程度 1〜6（既定 2）", "1 to 6 (default 2)", "N（0〜2147483647）",
        "(0 to 2147483647; chosen", "数 1〜200（既定 20）", "(default 2), with --seed",
        "TEXT（40 文字まで）", "(at most 40 characters"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // No brace may appear anywhere in the help, so a placeholder written with braces cannot slip
  // through unfilled; a brace meant literally would fail as well.
  EXPECT_EQ(help.find('{'), std::string::npos);
}

// Every option's description, and each of its further lines, starts in one column, and no
// line is wider than a terminal's 80 columns.
TEST(CommandLine, HelpIsInColumns) {
  // Counted from 0 and in bytes. It equals the screen column only while everything before the
  // description on its line is ASCII.
  constexpr size_t kColumn = 22;
  std::istringstream lines(app::helpText());
  int options = 0;
  // True from a line that starts with "-" until the next empty line, so that indented further
  // lines of a description are checked and ordinary prose is not.
  bool inOptions = false;
  for (std::string line; std::getline(lines, line);) {
    // Applies to every line, prose included. Width is measured instead of size() because kana and
    // kanji take three bytes each in UTF-8: 27 of them are 81 bytes but fit easily in 80 columns.
    EXPECT_LE(screen::textWidth(line), 80) << line;
    const size_t text = line.find_first_not_of(' ');
    // The bound comes first for two reasons. On an empty line the search gives npos, which must
    // not be used as an index, and a "-" at column 22 or beyond belongs to a description, not to
    // an option.
    if (text < kColumn && line[text] == '-') {
      inOptions = true;
      ++options;
    } else if (line.empty()) {
      inOptions = false;
      continue;
    } else if (!inOptions) {
      continue;
    }
    // Has to stop the test rather than just record a failure: substr() below throws when its start
    // lies beyond the end of the line.
    ASSERT_GT(line.size(), kColumn) << line;
    // Takes the three bytes at 20, 21 and 22 and wants two blanks, then text, which gives 2. A
    // description starting one column early gives 1, one starting late gives npos, and an option
    // name running up to column 20 gives 0.
    EXPECT_EQ(line.substr(kColumn - 2, 3).find_first_not_of(' '), 2) << line;
  }
  // The number of option lines in the help, to be raised with each one added. It also keeps the
  // loop from passing when it has recognized no options at all.
  EXPECT_EQ(options, 17);
}

TEST(ReadWhole, TakesDigitsInTheRangeAlone) {
  EXPECT_EQ(app::readWhole("007", 0, 10), 7);
  // The upper bound itself is accepted; 201 against the same 200 is among the refused texts below.
  EXPECT_EQ(app::readWhole("200", 1, 200), 200);
  // A value far beyond 32 bits comes back exact.
  EXPECT_EQ(app::readWhole("999999999999999999", 0, INT64_MAX), 999999999999999999);
  // Only "201" is a plain number just outside the range; signs, blanks, exponents and hexadecimal
  // are refused for their form. The last text has the value 1, which is in range, so it is its
  // length that is refused, although the shorter "007" passes.
  for (const char* bad : {"", "201", "-1", "+3", "3 ", " 3", "1e3", "0x10", "99999999999999999999",
                          "0000000000000000001"}) {
    // Failure is an empty optional, neither a clamped value nor the digits read so far: "3 " does
    // not give 3.
    EXPECT_EQ(app::readWhole(bad, 0, 200), std::nullopt) << bad;
  }
}

}  // namespace
