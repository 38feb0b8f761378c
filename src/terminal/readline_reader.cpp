// Line input from GNU readline on a terminal, with the keys it is given.
#include "terminal/readline_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/check.h"
#include "screen/row_writer.h"
#include "screen/text.h"
#include "terminal/signal_guard.h"

namespace terminal {

using screen::kMaxLineBytes;
using screen::Row;
using screen::RowWriter;
using screen::TypedLine;

namespace {

constexpr int kHistoryLines = 100;
constexpr const char* kReplacementUtf8 = "\xEF\xBF\xBD";

}  // namespace

// --- Keys for readline ---------------------------------------------------------------
// Readline echoes the bytes it is given, and would hand bytes that are not UTF-8, C1
// controls and the other characters that change how the terminal draws what follows or
// cannot be seen (screen::isHiddenCharacter: format characters, separators, combining
// marks) to the terminal as they are: readline gets U+FFFD in their place, and the line
// holds what the terminal shows.

class ReadlineKeys {
 public:
  // Reads the terminal on `fd` through a description of its own that does not block, so
  // that input thrown away between poll(2) and read(2) (a Ctrl-C flushes it) cannot leave
  // the read waiting; the description behind `fd` is shared with the shell and stays as it is.
  ReadlineKeys(int fd, SignalGuard& signals) : fd_(fd), signals_(signals) {
    const char* name = ::ttyname(fd);
    const int own =
        name != nullptr ? ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (own >= 0) fd_ = own, ownFd_ = true;
  }
  ~ReadlineKeys() {
    if (ownFd_) ::close(fd_);
  }
  ReadlineKeys(const ReadlineKeys&) = delete;
  ReadlineKeys& operator=(const ReadlineKeys&) = delete;

  void startLine() {
    cut_ = false;
    lineCut_ = false;
    partial_.clear();
  }

  // The next byte for readline; EOF at the end of input.
  int next() {
    for (;;) {
      if (readyAt_ < ready_.size()) {
        const unsigned char b = ready_[readyAt_++];
        if (readyAt_ == ready_.size()) ready_.clear(), readyAt_ = 0;
        return b;
      }
      const int b = nextRaw();
      if (b < 0) {
        if (!partial_.empty()) {
          dropPartial();
          continue;
        }
        return EOF;
      }
      if (cut_) {
        // Past the end of what is kept: only the line end still counts.
        if (b == '\r' || b == '\n') {
          cut_ = false;
          return b;
        }
        continue;
      }
      examine(static_cast<unsigned char>(b));
    }
  }

  // Whether the line being read was longer than kMaxLineBytes.
  bool lineCut() const { return lineCut_; }

  // After the start of a bracketed paste: reads the pasted block and puts it in front of
  // what is still to be read as the keys that type it, one line after another. Each line
  // is typed and entered (answered in turn); CR, LF and CR LF all end a line, and empty
  // lines are left out; a last line without its end stays on the prompt to be edited.
  // Control characters are typed quoted (Ctrl-V), as text, never as editing keys.
  void takePaste() {
    constexpr std::string_view kPasteEnd = "\x1b[201~";
    std::string keys;
    std::string line;
    std::string tail;  // the bytes that may start kPasteEnd
    const auto endLine = [&] {
      if (!line.empty()) keys += line, keys += '\r';
      line.clear();
    };
    const auto add = [&](unsigned char b) {
      if (b == '\r' || b == '\n') return endLine();
      // What is past the limit is dropped later as for a typed line; keeping a little
      // more than the limit is enough to show it was longer.
      if (line.size() > 2 * kMaxLineBytes + 2) return;
      if (b < 0x20 || b == 0x7F) line += CTRL('V');
      line += static_cast<char>(b);
    };
    for (;;) {
      const int b = nextRaw();
      if (b < 0) break;
      tail += static_cast<char>(b);
      if (tail == kPasteEnd) break;
      if (kPasteEnd.starts_with(tail)) continue;
      // An escape that does not start the end may be followed by one that does.
      const bool escapeLast = tail.size() > 1 && tail.back() == '\x1b';
      if (escapeLast) tail.pop_back();
      for (const char c : tail) add(static_cast<unsigned char>(c));
      tail.clear();
      if (escapeLast) tail += '\x1b';
    }
    keys += line;
    keys.append(raw_, rawAt_);
    raw_ = std::move(keys);
    rawAt_ = 0;
  }

  // Whether a byte can be had within readline's keyboard timeout.
  bool available() {
    if (readyAt_ < ready_.size() || rawAt_ < raw_.size()) return true;
    const int micros = rl_set_keyboard_input_timeout(-1);
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, micros / 1000) > 0;
  }

 private:
  // A byte from the terminal, waiting for it; -1 at the end of input or on an error.
  int nextRaw() {
    if (rawAt_ < raw_.size()) {
      const unsigned char b = raw_[rawAt_++];
      if (rawAt_ == raw_.size()) raw_.clear(), rawAt_ = 0;
      return b;
    }
    for (;;) {
      const int wake = signals_.wakeFd();
      pollfd fds[2] = {{fd_, POLLIN, 0}, {wake, POLLIN, 0}};
      const int n = ::poll(fds, wake >= 0 ? 2 : 1, -1);
      if (signals_.caught() != 0) endInsideReadline();
      if (signals_.suspendRequested()) {
        suspendInsideReadline();
        continue;
      }
      if (n < 0) {
        if (errno != EINTR) return -1;
        rl_check_signals();  // a window size change, for readline
        continue;
      }
      if (fds[0].revents == 0) continue;
      // A line being dropped is read in blocks; otherwise one byte, as readline would.
      char block[4096];
      const ssize_t got = ::read(fd_, block, cut_ ? sizeof block : 1);
      if (got > 0) {
        raw_.assign(block + 1, static_cast<size_t>(got - 1));
        rawAt_ = 0;
        return static_cast<unsigned char>(block[0]);
      }
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return -1;
    }
  }

  void examine(unsigned char b) {
    if (!partial_.empty()) {
      const auto lead = static_cast<unsigned char>(partial_[0]);
      if (screen::continuesSequence(lead, partial_.size(), b)) {
        partial_ += static_cast<char>(b);
        if (partial_.size() == screen::kLeadLength[lead]) {
          const bool hidden = screen::isHiddenCharacter(screen::decodeAt(partial_, 0).code);
          text(hidden ? std::string(kReplacementUtf8) : partial_);
          partial_.clear();
        }
        return;
      }
      dropPartial();
    }
    if (b < 0x80) {
      if (b >= 0x20 && b != 0x7F) {
        text(std::string(1, static_cast<char>(b)));
      } else {
        ready_ += static_cast<char>(b);  // a key: editing, a line end, an escape sequence
      }
    } else if (screen::kLeadLength[b] != 0) {
      partial_ = static_cast<char>(b);
    } else {
      text(kReplacementUtf8);
    }
  }

  // A sequence cut short: each of its bytes is a character of its own, and invalid.
  void dropPartial() {
    std::string replaced;
    for (size_t i = 0; i < partial_.size(); ++i) replaced += kReplacementUtf8;
    partial_.clear();
    text(replaced);
  }

  // Text for the line, as long as the line stays within kMaxLineBytes.
  void text(const std::string& bytes) {
    if (cut_) return;
    if (static_cast<size_t>(rl_end) + (ready_.size() - readyAt_) + bytes.size() > kMaxLineBytes) {
      cut_ = true;
      lineCut_ = true;
      partial_.clear();
      return;
    }
    ready_ += bytes;
  }

  // Inside readline, in ordinary context: readline puts the terminal back as it found it.
  [[noreturn]] void endInsideReadline() {
    rl_cleanup_after_signal();
    std::fflush(rl_outstream);
    signals_.endNow();
  }

  // Ctrl-Z: the terminal is given back while the process is stopped, then taken again
  // and the line redrawn.
  void suspendInsideReadline() {
    rl_cleanup_after_signal();
    std::fflush(rl_outstream);
    signals_.suspendNow();
    rl_reset_after_signal();
    rl_forced_update_display();
  }

  int fd_;
  SignalGuard& signals_;
  bool ownFd_ = false;
  std::string raw_;  // read from the terminal, not yet examined
  size_t rawAt_ = 0;
  std::string partial_;  // the start of a UTF-8 sequence
  std::string ready_;    // bytes for readline
  size_t readyAt_ = 0;
  bool cut_ = false;      // the line reached kMaxLineBytes: drop the rest of it
  bool lineCut_ = false;  // the line being read was cut
};

namespace {

// Readline calls back without a context: the keys of the one reader that exists, set and
// cleared by it.
ReadlineKeys* activeInput = nullptr;

extern "C" int nextKey(FILE*) { return activeInput->next(); }
extern "C" int keyAvailable() { return activeInput->available() ? 1 : 0; }

int pasteBegin(int, int) {
  activeInput->takePaste();
  return 0;
}

// Readline would drop a quoted NUL and show a quoted TAB as blanks, where the screen
// model shows "^@" and "^I"; both go into the line as U+FFFD, shown alike everywhere.
int quotedInsert(int count, int key) {
  const int start = rl_point;
  const int result = rl_quoted_insert(count, key);
  const bool dropped = rl_point == start;
  const bool tabs =
      !dropped &&
      std::string_view(rl_line_buffer + start, rl_point - start).find_first_not_of('\t') ==
          std::string_view::npos;
  if (dropped || tabs) {
    rl_delete_text(start, rl_point);
    rl_point = start;
    for (int i = 0; i < std::max(count, 1); ++i) rl_insert_text(kReplacementUtf8);
  }
  return result;
}

// The tutor reads equations, not file names.
char** noCompletion(const char*, int, int) {
  rl_attempted_completion_over = 1;
  return nullptr;
}
char* noCompletionEntry(const char*, int) { return nullptr; }

}  // namespace

ReadlineReader::ReadlineReader(SignalGuard& signals, std::FILE* display, bool rowsOnDisplay,
                               bool bracketedPaste)
    : signals_(signals),
      keys_(std::make_unique<ReadlineKeys>(STDIN_FILENO, signals)),
      rowsOnDisplay_(rowsOnDisplay) {
  rl_readline_name = "ichiji";
  rl_outstream = display;
  // Signals stay with the SignalGuard; readline only follows the window size.
  rl_catch_signals = 0;
  rl_catch_sigwinch = 1;
  // Read the user's key bindings first, so that the settings below hold whatever they say.
  rl_initialize();
  rl_variable_bind("enable-bracketed-paste", bracketedPaste ? "on" : "off");
  rl_variable_bind("bell-style", "none");
  rl_variable_bind("enable-meta-key", "off");
  rl_variable_bind("input-meta", "on");
  rl_variable_bind("output-meta", "on");
  rl_variable_bind("convert-meta", "off");
  // Otherwise every prompt binds the terminal's literal-next key back to readline's own.
  rl_variable_bind("bind-tty-special-chars", "off");
  rl_attempted_completion_function = noCompletion;
  rl_completion_entry_function = noCompletionEntry;
  for (Keymap map : {emacs_standard_keymap, vi_insertion_keymap}) {
    rl_bind_key_in_map(CTRL('V'), quotedInsert, map);
    rl_bind_key_in_map(CTRL('Q'), quotedInsert, map);
    rl_bind_keyseq_in_map("\\e[200~", pasteBegin, map);
  }
  ICHIJI_CHECK(activeInput == nullptr);
  activeInput = keys_.get();
  rl_getc_function = nextKey;
  rl_input_available_hook = keyAvailable;
  using_history();
  stifle_history(kHistoryLines);
}

ReadlineReader::~ReadlineReader() {
  clear_history();
  rl_getc_function = rl_getc;
  rl_input_available_hook = nullptr;
  activeInput = nullptr;
}

std::optional<TypedLine> ReadlineReader::readLine(RowWriter& writer, const Row& promptRow) {
  const std::string prompt =
      writer.promptText(promptRow, RL_PROMPT_START_IGNORE, RL_PROMPT_END_IGNORE);
  writer.flush();
  keys_->startLine();
  char* raw = nullptr;
  signals_.startEditing();
  raw = readline(prompt.c_str());
  signals_.stopEditing();
  // Caught after readline had read its last key; it has restored the terminal.
  if (signals_.caught() != 0) signals_.endNow();
  if (raw == nullptr) {
    // End of input: readline leaves the cursor on the prompt line.
    std::fputs("\n", rl_outstream);
    std::fflush(rl_outstream);
    return std::nullopt;
  }
  TypedLine typed{raw, keys_->lineCut()};
  std::free(raw);
  const std::string& line = typed.text;
  const HIST_ENTRY* last =
      history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
  if (!line.empty() && (last == nullptr || line != last->line)) add_history(line.c_str());
  return typed;
}

}  // namespace terminal
