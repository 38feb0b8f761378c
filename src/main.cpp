// ichiji: the console host. Reads the command line, picks the row writer and the line
// reader for the process's standard streams and files, runs the tutor and ends with the
// exit status: 0, 1 for a read, write or file error, 2 for a usage error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"
#include "screen/output.h"
#include "screen/row_writer.h"
#include "terminal/fd_output.h"
#include "terminal/file_reader.h"
#include "terminal/readline_reader.h"
#include "terminal/signal_guard.h"
#include "terminal/terminal_writer.h"
#include "terminal/terminfo.h"
#include "tutor/tutor.h"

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

}  // namespace

int main(int argc, char** argv) {
  const bool stdinClosed = closedAtStart(STDIN_FILENO);
  const bool stdoutClosed = closedAtStart(STDOUT_FILENO);
  closedAtStart(STDERR_FILENO);

  std::vector<std::string> files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      return stdoutClosed ? (report("standard output", EBADF), kFileError) : writeOut(kHelp);
    } else if (options && arg == "--version") {
      return stdoutClosed ? (report("standard output", EBADF), kFileError)
                          : writeOut("ichiji " ICHIJI_VERSION "\n");
    } else if (options && arg.starts_with("--")) {
      return usageError("unrecognized option '" + std::string(arg) + "'");
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return usageError("invalid option -- '" + std::string(arg.substr(1, 1)) + "'");
    } else {
      files.emplace_back(arg);
    }
  }
  if (stdoutClosed) {
    report("standard output", EBADF);
    return kFileError;
  }

  std::ios::sync_with_stdio(false);
  useUtf8Ctype();
  const bool terminalOut = isatty(STDOUT_FILENO) == 1;
  const TerminalKind kind = terminalKind(terminalOut);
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
      [](const std::string& name, int error) { report(inputName(name), error); }, editor.get());
  screen::LineReader& reader = files.empty() && editor ? *editor : inputs;
  screen::Console screen(*writer, reader);
  int status = tutor::runTutor(screen);
  out.flush();
  if (out.error() != 0) {
    report("standard output", out.error());
    status = kFileError;
  }
  if (inputs.failed()) status = kFileError;
  signals.endOfRun();
  return status;
}
