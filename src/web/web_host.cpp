// ichiji in a web page: the tutor on the console, with its lines coming from the page's
// script and its rows drawn by it. The same module, run under Node, is the tutor on a
// pipe: plain rows to standard output, for comparing with the console host.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/line_reader.h"
#include "screen/output.h"
#include "screen/row_writer.h"
#include "tutor/tutor.h"

namespace {

// The script's side, on the module object (see page.js and the Node runner):
//   ichijiDrawRow(cells), ichijiDrawPrompt(cells): a finished row, the prompt row;
//   ichijiLineState(): 0 while no line waits, 1 when one does, 2 at the end of input;
//   ichijiTakeLine(): the waiting line's bytes; ichijiWaitLine(): a promise, settled
//   once ichijiLineState() is not 0; ichijiOutput(bytes): the pipe's output.
constexpr int kNoLineYet = 0;
constexpr int kEndOfInput = 2;

EM_JS(void, drawRowJs, (const char* cells, size_t size, int prompt), {
  const text = UTF8ToString(cells, size);
  if (prompt) {
    Module.ichijiDrawPrompt(text);
  } else {
    Module.ichijiDrawRow(text);
  }
});

EM_JS(int, lineStateJs, (), { return Module.ichijiLineState(); });

EM_ASYNC_JS(int, waitLineJs, (), {
  await Module.ichijiWaitLine();
  return Module.ichijiLineState();
});

// The waiting line in memory from malloc: its length in four bytes, then its bytes.
EM_JS(char*, takeLineJs, (), {
  const bytes = Module.ichijiTakeLine();
  const p = _malloc(bytes.length + 4);
  HEAPU32[p >> 2] = bytes.length;
  HEAPU8.set(bytes, p + 4);
  return p;
});

EM_JS(void, outputJs, (const char* bytes, size_t size),
      { Module.ichijiOutput(HEAPU8.subarray(bytes, bytes + size)); });

// Rows of cells for the page's grid.
class PageWriter : public screen::CellWriter {
 protected:
  void drawRow(std::string_view cells) override { drawRowJs(cells.data(), cells.size(), 0); }
};

// Lines from the script, cut to the limit every reader keeps to. On the page the prompt
// row is drawn while the line is typed; on a pipe, as for a file, blank lines are passed
// over and the first line starts the input (where a byte-order mark may stand).
class ScriptReader : public screen::LineReader {
 public:
  explicit ScriptReader(bool page) : page_(page) {}

  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row& promptRow) override {
    if (page_) {
      const std::string cells = writer.promptText(promptRow, 0, 0);
      drawRowJs(cells.data(), cells.size(), 1);
    }
    for (;;) {
      int state = lineStateJs();
      if (state == kNoLineYet) state = waitLineJs();
      if (state == kEndOfInput) return std::nullopt;
      char* const taken = takeLineJs();
      uint32_t size;
      std::memcpy(&size, taken, sizeof size);
      screen::TypedLine typed;
      typed.text.assign(taken + sizeof size, size);
      std::free(taken);
      typed.cut = screen::cutLongLine(typed.text);
      typed.startsInput = !page_ && first_;
      first_ = false;
      if (page_ || typed.cut || !screen::isBlankLine(typed.text)) return typed;
    }
  }
  bool ready() const override { return lineStateJs() != kNoLineYet; }

 private:
  bool page_;
  bool first_ = true;
};

// Bytes for the script, handed over at every flush and whenever 64 KiB are waiting.
class ScriptOutput : public screen::StringOutput {
 public:
  void flush() override {
    if (!text.empty()) outputJs(text.data(), text.size());
    text.clear();
  }

 private:
  void commitMore(char* end) override {
    StringOutput::commitMore(end);
    if (text.size() >= kFlushSize) flush();
  }
  static constexpr size_t kFlushSize = 1 << 16;
};

}  // namespace

// One session of the tutor, from its banner to the empty line (or the end of input);
// `pipe` is 0 for the page, 1 for plain rows on ichijiOutput. Returns the exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int ichijiRunSession(int pipe) {
  ScriptReader reader(pipe == 0);
  if (pipe != 0) {
    ScriptOutput out;
    screen::PipeWriter writer(out);
    screen::Console screen(writer, reader);
    const int status = tutor::runTutor(screen);
    out.flush();
    return status;
  }
  PageWriter writer;
  screen::Console screen(writer, reader);
  return tutor::runTutor(screen);
}
