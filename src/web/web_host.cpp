// ichiji in a web page: the tutor on the console, with its lines coming from the page's
// script and its rows drawn by it, and the teacher's sheet made for the page. The same module, run under Node, is the tutor on a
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
#include "sheet/sheet.h"
#include "tutor/tutor.h"
#include "web/fold.h"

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
// row is drawn while the line is typed, and full-width ASCII in the typed line is folded;
// on a pipe the first line starts the input (where a byte-order mark may stand).
class ScriptReader : public screen::LineReader {
 public:
  explicit ScriptReader(bool page) : page_(page) {}

  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row& promptRow) override {
    if (page_) {
      const std::string cells = writer.promptText(promptRow, 0, 0);
      drawRowJs(cells.data(), cells.size(), 1);
    }
    int state = lineStateJs();
    if (state == kNoLineYet) state = waitLineJs();
    if (state == kEndOfInput) return std::nullopt;
    char* const taken = takeLineJs();
    uint32_t size;
    std::memcpy(&size, taken, sizeof size);
    screen::TypedLine typed;
    typed.text.assign(taken + sizeof size, size);
    std::free(taken);
    if (page_) web::foldFullWidth(typed.text);
    typed.cut = typed.text.size() > screen::kMaxLineBytes;
    if (typed.cut) screen::cutLongLine(typed.text);
    typed.startsInput = !page_ && first_;
    first_ = false;
    return typed;
  }
  bool ready() const override { return lineStateJs() != kNoLineYet; }

 private:
  bool page_;
  bool first_ = true;
};

// Bytes for the script, handed over at every flush.
class ScriptOutput : public screen::Output {
 public:
  char* reserveMore(size_t size) override {
    const size_t used = buffer_.size();
    buffer_.resize(used + size);
    return buffer_.data() + used;
  }
  void commitMore(char* end) override {
    buffer_.resize(static_cast<size_t>(end - buffer_.data()));
    if (buffer_.size() >= kFlushSize) flush();
  }
  void flush() override {
    if (!buffer_.empty()) outputJs(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  static constexpr size_t kFlushSize = 1 << 16;
  std::string buffer_;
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

// The teacher's sheet for the page, the same HTML that `ichiji --sheet` writes for the same
// options: a NUL-terminated string from malloc, for the caller to free; nullptr for options
// out of their ranges.
extern "C" EMSCRIPTEN_KEEPALIVE char* ichijiSheet(int level, int count, int seed, int answersOnly) {
  sheet::SheetOptions options;
  options.level = level;
  options.count = count;
  options.seed = seed;
  options.answersOnly = answersOnly != 0;
  if (!sheet::valid(options)) return nullptr;
  const std::string html = sheet::sheetHtml(options);
  char* const out = static_cast<char*>(std::malloc(html.size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, html.c_str(), html.size() + 1);
  return out;
}
