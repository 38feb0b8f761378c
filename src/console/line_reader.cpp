// Line input from a stream or from GNU readline.
#include "console/line_reader.h"

#include <cstdio>
#include <cstdlib>
#include <readline/history.h>
#include <readline/readline.h>

#include "console/row_writer.h"

namespace console {

std::optional<std::string> StreamReader::readLine(RowWriter& writer, const Row&) {
  writer.flush();
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

ReadlineReader::ReadlineReader() {
  // Keys and signals stay ours: no bracketed paste sequences, no readline handlers.
  rl_readline_name = "ichiji";
  rl_catch_signals = 0;
  rl_catch_sigwinch = 1;
  rl_variable_bind("enable-bracketed-paste", "off");
  using_history();
}

ReadlineReader::~ReadlineReader() { clear_history(); }

std::optional<std::string> ReadlineReader::readLine(RowWriter& writer, const Row& promptRow) {
  const std::string prompt =
      writer.promptText(promptRow, RL_PROMPT_START_IGNORE, RL_PROMPT_END_IGNORE);
  writer.flush();
  char* raw = readline(prompt.c_str());
  if (raw == nullptr) {
    // End of input: readline leaves the cursor on the prompt line.
    std::fputs("\n", rl_outstream ? rl_outstream : stdout);
    std::fflush(rl_outstream ? rl_outstream : stdout);
    return std::nullopt;
  }
  std::string line(raw);
  std::free(raw);
  if (!line.empty()) add_history(line.c_str());
  return line;
}

}  // namespace console
