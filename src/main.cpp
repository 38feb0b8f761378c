// ichiji: the console host. Reads the command line, picks the row writer and the line
// reader for the process's standard streams and files, runs the tutor (or writes a
// teacher's sheet) and ends with the exit status: 0, 1 for a read, write or file error, 2 for a
// usage error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "practice/session.h"
#include "problems/problems.h"
#include "screen/cell_text.h"
#include "screen/console.h"
#include "screen/output.h"
#include "screen/row_writer.h"
#include "sheet/sheet.h"
#include "terminal/fd_output.h"
#include "terminal/file_reader.h"
#include "terminal/readline_reader.h"
#include "terminal/signal_guard.h"
#include "terminal/terminal_writer.h"
#include "terminal/terminfo.h"
#include "tutor/tutor.h"
#include "tutor/typed_line.h"

namespace {

constexpr int kFileError = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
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
    "\n"
    "  -p, --practice   練習: 式を 1 行ずつ自分で解き、1 行ごとに確かめる\n"
    "                   practice: solve the equation line by line yourself;\n"
    "                   each line is checked against the line before\n"
    "      --level N    ? で出す問題の程度 1〜6（既定 2）/ level of the problems\n"
    "                   that ? gives, 1 to 6 (default 2): 1 ax=b, 2 ax+b=c and x on\n"
    "                   both sides, 3 brackets, 4 fractions, 5 decimals, 6 mixed\n"
    "      --seed N     問題の並びを N（0〜2147483647）で決める\n"
    "                   the same N gives the same problems\n"
    "      --sheet    印刷用のプリント（問題と解き方、HTML）を書き出す\n"
    "                 write a printable sheet of problems and worked solutions\n"
    "                 (HTML); its problems are of --level (default 2), with --seed\n"
    "                 (0 to 2147483647; chosen when not given, shown in the footer)\n"
    "      --count N  プリントの問題の数 1〜200（既定 20）/ problems on the sheet\n"
    "      --answers-only  解き方の代わりに答えだけ / a short answer key instead\n"
    "      --format text   問題だけを 1 行に 1 つ / just the problems, one a line\n"
    "  -o FILE        プリントを FILE に書く / write the sheet to FILE\n"
    "      --help     この説明を表示して終了 / display this help and exit\n"
    "      --version  バージョンを表示して終了 / output version information and exit\n"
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
    "示します。? でヒント（何をするか、どうするか、次の行）、空の行で残りの解き方\n"
    "を表示します。最後は x=数、または 不能・不定 を入力します。\n"
    "ファイルでは、式のあとに 1 行ずつ途中の式を書き、式と式の間は空行にします。\n"
    "In practice mode each line of working is typed at 次の式を入力しなさい?. A\n"
    "line that keeps the solutions is accepted and named (〇 移項, ...); one that\n"
    "changes them is refused with ✕ and the kind of mistake. ? gives a hint (what\n"
    "to do, how, then the next line); an empty line shows the rest of the\n"
    "solution. The last line is x=number, or 不能 (no solution) or 不定 (every x).\n"
    "In a FILE, each equation is followed by its lines of working, one to a line,\n"
    "with a blank line before the next equation.\n"
    "\n"
    "環境変数 NO_COLOR（空でない値）または TERM=dumb で色を使いません。色は\n"
    "端末の terminfo に色があるときだけ使います。\n"
    "NO_COLOR set to a non-empty value, or TERM=dumb, turns colour off; colour\n"
    "is shown only where the terminal's terminfo description has it.\n";

// "ichiji: WHAT: the system's reason" on standard error.
void report(std::string_view what, int error) {
  std::string message = "ichiji: ";
  message += what;
  message += ": ";
  message += std::strerror(error);
  message += '\n';
  const ssize_t n = ::write(STDERR_FILENO, message.data(), message.size());
  static_cast<void>(n);
}

std::string inputName(const std::string& name) { return name == "-" ? "standard input" : name; }

// A usage error: the complaint and a hint on standard error.
int usageError(const std::string& complaint) {
  const std::string message =
      "ichiji: " + complaint + "\nTry 'ichiji --help' for more information.\n";
  const ssize_t n = ::write(STDERR_FILENO, message.data(), message.size());
  static_cast<void>(n);
  return kUsageError;
}

// Writes `text` to standard output; the exit status.
int writeOut(std::string_view text) {
  terminal::FdOutput out(STDOUT_FILENO);
  out.write(text);
  out.flush();
  if (out.error() == 0) return 0;
  report("standard output", out.error());
  return kFileError;
}

// True when descriptor `fd` was closed at start. It then gets /dev/null, so that no file
// opened later takes its place and is read or written as a standard stream by mistake.
bool closedAtStart(int fd) {
  if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) return false;
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0 && null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
  return true;
}

// Character widths and readline need a UTF-8 character type even under the C locale.
// Readline sets LC_CTYPE again from the environment (LC_ALL, LC_CTYPE, LANG), so this
// process's environment is made to say the same.
void useUtf8Ctype() {
  const char* current = std::setlocale(LC_CTYPE, "");
  if (current != nullptr &&
      (std::strstr(current, "UTF-8") != nullptr || std::strstr(current, "utf8") != nullptr)) {
    return;
  }
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return;
  const char* all = std::getenv("LC_ALL");
  setenv(all != nullptr && *all != '\0' ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}

// A pipe holds 64 KiB by default: answering lines that wait in the input, the tutor would
// stop at every write until the reader caught up. Where the system allows, the pipe on
// standard output is made to hold more (what cannot be changed stays as it is).
void enlargeOutputPipe() {
#ifdef F_SETPIPE_SZ
  constexpr int kPipeBytes = 1 << 20;
  struct stat st;
  if (fstat(STDOUT_FILENO, &st) == 0 && S_ISFIFO(st.st_mode)) {
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeBytes);
  }
#endif
}

// What the environment and the terminal's description say the terminal can show.
struct TerminalKind {
  bool escapes;  // TERM is set and is not "dumb"
  bool colour;   // and NO_COLOR is not set to a non-empty value, and terminfo gives the
                 // terminal colours (asked only for rows on a terminal: nothing else shows
                 // colour)
};

TerminalKind terminalKind(bool terminalOut) {
  constexpr int kColoursNeeded = 8;
  const char* term = std::getenv("TERM");
  const char* noColour = std::getenv("NO_COLOR");
  const bool escapes = term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  const bool colour = escapes && terminalOut && (noColour == nullptr || *noColour == '\0') &&
                      terminal::terminfoColours(term) >= kColoursNeeded;
  return {escapes, colour};
}

// What the command line asks of a sheet.
struct SheetRequest {
  bool wanted = false;
  bool text = false;  // --format text
  bool seeded = false;
  std::string output;  // -o FILE; empty for standard output
  sheet::SheetOptions options;
};

// A seed for a run that was given none: a new set of problems every time.
int64_t chosenSeed() {
  uint64_t bits =
      static_cast<uint64_t>(std::time(nullptr)) ^ (static_cast<uint64_t>(getpid()) << 20);
  try {
    bits ^= std::random_device{}();
  } catch (const std::exception&) {
    // the time and the process id alone
  }
  return static_cast<int64_t>(bits % (static_cast<uint64_t>(sheet::kMaxSeed) + 1));
}

// The teacher's own equations, read from `files` as the tutor reads them.
std::vector<std::string> ownEquations(const std::vector<std::string>& files, bool stdinClosed,
                                      bool& failed) {
  terminal::FileReader inputs(files, stdinClosed, [](const std::string& name, int error) {
    report(inputName(name), error);
  });
  screen::MemoryWriter discarded;
  screen::Console console(discarded, inputs);
  std::vector<std::string> lines;
  using screen::operator""_cells;
  while (std::optional<std::string> line = tutor::readEquationLine(console, ""_cells)) {
    if (!line->empty()) lines.push_back(std::move(*line));
    discarded.rows.clear();
  }
  failed = inputs.failed();
  return lines;
}

// Writes the sheet; the exit status.
int writeSheet(SheetRequest& request, const std::vector<std::string>& files, bool stdinClosed) {
  bool failed = false;
  if (!files.empty()) {
    request.options.own = ownEquations(files, stdinClosed, failed);
    if (request.options.own.empty()) {
      if (!failed) {
        const std::string message = "ichiji: no equations for the sheet\n";
        const ssize_t n = ::write(STDERR_FILENO, message.data(), message.size());
        static_cast<void>(n);
      }
      return kFileError;
    }
  } else if (!request.seeded) {
    request.options.seed = chosenSeed();
  }
  const std::string text =
      request.text ? sheet::sheetText(request.options) : sheet::sheetHtml(request.options);
  int fd = STDOUT_FILENO;
  if (!request.output.empty()) {
    fd = ::open(request.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      report(request.output, errno);
      return kFileError;
    }
  }
  int status = failed ? kFileError : 0;
  {
    terminal::FdOutput out(fd);
    out.write(text);
    out.flush();
    if (out.error() != 0) {
      report(request.output.empty() ? "standard output" : request.output, out.error());
      status = kFileError;
    }
  }
  if (fd != STDOUT_FILENO && ::close(fd) != 0) {
    report(request.output, errno);
    status = kFileError;
  }
  return status;
}

// What the command line asks for.
struct CommandLine {
  std::vector<std::string> files;
  bool practice = false;
  int level = sheet::kDefaultLevel;
  std::optional<int64_t> seed;  // 0..sheet::kMaxSeed
  SheetRequest sheet;
};

// Reads the options and files into `command`. False when the run ends here: a usage error
// (reported) or --help and --version (written), with the exit status in `status`.
bool readCommandLine(int argc, char** argv, bool stdoutClosed, CommandLine& command, int& status) {
  // The first option given that only a sheet takes, for the complaint without --sheet.
  std::string sheetOnly;
  bool options = true;
  const auto fail = [&status](const std::string& complaint) {
    status = usageError(complaint);
    return false;
  };
  const auto show = [&status, stdoutClosed](std::string_view text) {
    status = stdoutClosed ? (report("standard output", EBADF), kFileError) : writeOut(text);
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "--name VALUE", "--name=VALUE" and, for -o, "-oVALUE".
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (options && arg.starts_with("--") && arg.find('=') != std::string_view::npos) {
      name = arg.substr(0, arg.find('='));
      value = arg.substr(arg.find('=') + 1);
    } else if (options && arg.starts_with("-o") && arg.size() > 2) {
      name = "-o";
      value = arg.substr(2);
    }
    const bool takesValue = name == "--level" || name == "--seed" || name == "--count" ||
                            name == "--format" || name == "-o";
    if (options && takesValue) {
      if (!value) {
        if (i + 1 >= argc) return fail("option '" + std::string(name) + "' requires an argument");
        value = argv[++i];
      }
      const std::string given(*value);
      const auto invalid = [&](const char* range) {
        return fail("invalid argument '" + given + "' for '" + std::string(name) + "' (" + range +
                    ")");
      };
      if (name == "--level") {
        const auto level = sheet::readWhole(given, problems::kMinLevel, problems::kMaxLevel);
        if (!level) return invalid("1 to 6");
        command.level = static_cast<int>(*level);
        continue;
      }
      if (name == "--seed") {
        command.seed = sheet::readWhole(given, 0, sheet::kMaxSeed);
        if (!command.seed) return invalid("0 to 2147483647");
        continue;
      }
      if (name == "--count") {
        const auto count = sheet::readWhole(given, sheet::kMinCount, sheet::kMaxCount);
        if (!count) return invalid("1 to 200");
        command.sheet.options.count = static_cast<int>(*count);
      } else if (name == "--format") {
        if (given != "text" && given != "html") return invalid("text or html");
        command.sheet.text = given == "text";
      } else {
        if (given.empty()) return fail("option '-o' needs a file name");
        command.sheet.output = given;
      }
      if (sheetOnly.empty()) sheetOnly = name;
    } else if (options && value) {
      return fail(name == "--sheet" || name == "--answers-only" || name == "--help" ||
                          name == "--version" || name == "--practice"
                      ? "option '" + std::string(name) + "' doesn't allow an argument"
                      : "unrecognized option '" + std::string(arg) + "'");
    } else if (options && (arg == "--practice" || arg == "-p")) {
      command.practice = true;
    } else if (options && arg == "--sheet") {
      command.sheet.wanted = true;
    } else if (options && arg == "--answers-only") {
      command.sheet.options.answersOnly = true;
      if (sheetOnly.empty()) sheetOnly = arg;
    } else if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      return show(kHelp);
    } else if (options && arg == "--version") {
      return show("ichiji " ICHIJI_VERSION "\n");
    } else if (options && arg.starts_with("--")) {
      return fail("unrecognized option '" + std::string(arg) + "'");
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return fail("invalid option -- '" + std::string(arg.substr(1, 1)) + "'");
    } else {
      command.files.emplace_back(arg);
    }
  }
  if (!command.sheet.wanted && !sheetOnly.empty()) {
    return fail("option '" + sheetOnly + "' is used with --sheet");
  }
  if (command.sheet.wanted && command.practice) {
    return fail("--sheet and --practice are not used together");
  }
  return true;
}

// The tutor (or practice) on the process's streams and files; the exit status.
int runConsole(const CommandLine& command, bool stdinClosed) {
  std::ios::sync_with_stdio(false);
  useUtf8Ctype();
  const bool terminalOut = isatty(STDOUT_FILENO) == 1;
  const TerminalKind kind = terminalKind(terminalOut);
  const std::vector<std::string>& files = command.files;
  bool readsStdin = files.empty();
  for (const std::string& name : files) readsStdin = readsStdin || name == "-";
  const bool lineEditor = readsStdin && !stdinClosed && isatty(STDIN_FILENO) == 1;

  // The line editor draws on the terminal it reads; when the rows go elsewhere (a pipe,
  // a file) it gets that terminal for itself.
  std::FILE* display = nullptr;
  if (lineEditor && terminalOut) {
    display = stdout;
  } else if (lineEditor) {
    const char* name = ::ttyname(STDIN_FILENO);
    const int fd = name != nullptr ? ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
    display = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (display == nullptr && fd >= 0) ::close(fd);
  }

  const int terminalFd = terminalOut ? STDOUT_FILENO : display ? fileno(display) : -1;
  terminal::SignalGuard signals(terminalFd, terminalOut && kind.colour,
                                display ? STDIN_FILENO : -1);
  enlargeOutputPipe();
  terminal::FdOutput out(STDOUT_FILENO);
  std::unique_ptr<screen::RowWriter> writer;
  if (terminalOut) {
    writer = std::make_unique<terminal::TerminalWriter>(out, kind.colour, kind.escapes);
  } else {
    writer = std::make_unique<screen::PipeWriter>(out);
  }
  std::unique_ptr<screen::LineReader> editor;
  if (display != nullptr) {
    editor =
        std::make_unique<terminal::ReadlineReader>(signals, display, terminalOut, kind.escapes);
  }
  terminal::FileReader inputs(
      files, stdinClosed,
      [](const std::string& name, int error) { report(inputName(name), error); }, editor.get(),
      command.practice);
  screen::LineReader& reader = files.empty() && editor ? *editor : inputs;
  screen::Console screen(*writer, reader);
  int status = 0;
  if (command.practice) {
    practice::PracticeOptions practiceOptions;
    practiceOptions.blankLineEnds = files.empty();
    problems::Draw draw(static_cast<uint64_t>(command.seed ? *command.seed : chosenSeed()));
    const int level = command.level;
    practiceOptions.nextProblem = [&draw, level] { return problems::makeProblem(draw, level); };
    status = practice::runPractice(screen, practiceOptions);
  } else {
    status = tutor::runTutor(screen);
  }
  out.flush();
  if (out.error() != 0) {
    report("standard output", out.error());
    status = kFileError;
  }
  if (inputs.failed()) status = kFileError;
  signals.endOfRun();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const bool stdinClosed = closedAtStart(STDIN_FILENO);
  const bool stdoutClosed = closedAtStart(STDOUT_FILENO);
  closedAtStart(STDERR_FILENO);

  CommandLine command;
  int status = 0;
  if (!readCommandLine(argc, argv, stdoutClosed, command, status)) return status;
  if (command.sheet.wanted) {
    SheetRequest& request = command.sheet;
    request.options.level = command.level;
    request.seeded = command.seed.has_value();
    if (command.seed) request.options.seed = *command.seed;
    if (stdoutClosed && request.output.empty()) {
      report("standard output", EBADF);
      return kFileError;
    }
    return writeSheet(request, command.files, stdinClosed);
  }
  if (stdoutClosed) {
    report("standard output", EBADF);
    return kFileError;
  }
  return runConsole(command, stdinClosed);
}
