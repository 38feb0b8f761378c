// ichiji in a web page: the tutor (or its practice mode) on the console, with its lines
// coming from the page's script and its rows drawn by it, and the teacher's sheet made for
// the page. The same module, run under Node, is the tutor on a pipe: plain rows to
// standard output, for comparing with the console host.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/practice_run.h"
#include "practice/session.h"
#include "problems/problems.h"
#include "render/term_row.h"
#include "screen/console.h"
#include "screen/line_reader.h"
#include "screen/output.h"
#include "screen/row_writer.h"
#include "sheet/sheet.h"
#include "tutor/tutor.h"

namespace {

// The script's side, on the module object (see page.js and the Node runner):
//   ichijiDrawRow(cells), ichijiDrawPrompt(cells): a finished row, the prompt row;
//   ichijiLineState(): 0 while no line waits, 1 when one does, 2 at the end of input;
//   ichijiTakeLine(): the waiting line's bytes; ichijiWaitLine(): a promise, settled
//   once ichijiLineState() is not 0; ichijiOutput(bytes): the pipe's output;
//   in practice, ichijiLevel(): the level of the next problem, ichijiKeptProblem(): the
//   problem kept for the next "?" ("" for none), ichijiProblem(text): a problem given.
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

EM_JS(int, levelJs, (), { return Module.ichijiLevel(); });

// The kept problem in memory from malloc, NUL-terminated.
EM_JS(char*, keptProblemJs, (), {
  const bytes = new TextEncoder().encode(Module.ichijiKeptProblem());
  const p = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, p);
  HEAPU8[p + bytes.length] = 0;
  return p;
});

EM_JS(void, problemJs, (const char* text), { Module.ichijiProblem(UTF8ToString(text)); });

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
// over (but in practice, where they give up or end) and the first line starts the input
// (where a byte-order mark may stand).
class ScriptReader : public screen::LineReader {
 public:
  ScriptReader(bool page, bool keepBlank) : page_(page), keepBlank_(keepBlank) {}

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
      if (page_ || keepBlank_ || !screen::isPassedOver(typed)) return typed;
    }
  }
  bool ready() const override { return lineStateJs() != kNoLineYet; }

 private:
  bool page_;
  bool keepBlank_;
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

namespace {

// Runs `session` on the page's console or, for `pipe`, on plain rows for ichijiOutput.
template <typename Session>
int runOn(int pipe, bool keepBlank, Session session) {
  ScriptReader reader(pipe == 0, keepBlank);
  if (pipe != 0) {
    ScriptOutput out;
    screen::PipeWriter writer(out);
    screen::Console screen(writer, reader);
    const int status = session(screen);
    out.flush();
    return status;
  }
  PageWriter writer;
  screen::Console screen(writer, reader);
  return session(screen);
}

}  // namespace

// One session of the tutor, from its banner to the empty line (or the end of input);
// `pipe` is 0 for the page, 1 for plain rows on ichijiOutput; `leastMultiple` 1 clears the
// denominators by their least common multiple, as --lcm does. Returns the exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int ichijiRunSession(int pipe, int leastMultiple) {
  const tutor::RunOptions options = {
      // On a pipe the module prints what the console host prints.
      .practiceHint = pipe == 0 ? tutor::kPagePracticeHint : tutor::kConsolePracticeHint,
      .multiple = leastMultiple != 0 ? steps::Multiple::kLeast : steps::Multiple::kCommon,
  };
  return runOn(pipe, false, [options](screen::Console& c) { return tutor::runTutor(c, options); });
}

// One session of practice mode, as `ichiji --practice --seed seed` runs it on typed or
// piped lines (an empty line ends it only where typed, on the page): "?" at the equation prompt
// draws a problem of ichijiLevel() from `seed` (0 to sheet::kMaxSeed, as --seed takes it), unless
// the script kept the problem given there before. Returns the exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int ichijiRunPractice(int pipe, double seed) {
  app::PracticeSetup setup;
  setup.seed = static_cast<int64_t>(seed);
  // The page's typed empty line ends the run; the lines of a pipe are passed as a file's.
  setup.blankLineEnds = pipe == 0;
  setup.level = [] { return levelJs(); };
  setup.given = [](std::string problem) {
    char* const kept = keptProblemJs();
    if (kept[0] != '\0') problem = kept;
    std::free(kept);
    problemJs(problem.c_str());
    return problem;
  };
  return runOn(pipe, true, [&setup](screen::Console& c) { return app::runPractice(c, setup); });
}

// The teacher's sheet for the page, the same HTML that `ichiji --sheet` writes for the same
// options: a NUL-terminated string from malloc, for the caller to free; nullptr for options
// out of their ranges. `print` is a sheet::Print: 0 the problems, 1 the key, 2 the solutions,
// 3 all.
extern "C" EMSCRIPTEN_KEEPALIVE char* ichijiSheet(int level, int count, int seed, int print) {
  sheet::SheetOptions options;
  options.level = level;
  options.count = count;
  options.seed = seed;
  if (print < 0 || print >= static_cast<int>(std::size(sheet::kPrintNames))) return nullptr;
  options.print = static_cast<sheet::Print>(print);
  if (!sheet::valid(options)) return nullptr;
  const std::string html = sheet::sheetHtml(options);
  char* const out = static_cast<char*>(std::malloc(html.size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, html.c_str(), html.size() + 1);
  return out;
}

namespace {

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  out += '"';
}

std::string constantsJson() {
  const auto number = [](std::string_view name, int64_t value) {
    return "\"" + std::string(name) + "\":" + std::to_string(value) + ",";
  };
  std::string out = "{\"levels\":[";
  for (int level = problems::kMinLevel; level <= problems::kMaxLevel; ++level) {
    if (level > problems::kMinLevel) out += ',';
    appendQuoted(out, problems::levelName(level));
  }
  out += "],";
  out += number("minLevel", problems::kMinLevel) + number("maxLevel", problems::kMaxLevel) +
         number("defaultLevel", sheet::kDefaultLevel) + number("minCount", sheet::kMinCount) +
         number("maxCount", sheet::kMaxCount) + number("defaultCount", sheet::kDefaultCount) +
         number("maxSeed", sheet::kMaxSeed) + number("columns", screen::kColumns) +
         number("termColumn", render::kTermColumn);
  out += "\"equationPrompt\":";
  appendQuoted(out, static_cast<screen::CellRun>(tutor::kEquationPrompt).text);
  out += ",\"stepPrompt\":";
  appendQuoted(out, static_cast<screen::CellRun>(practice::kStepPrompt).text);
  out += '}';
  return out;
}

}  // namespace

// What the page's scripts share with the tutor, as JSON: the levels' names and range, the
// sheet's limits, the seed's, the screen's columns, the column where rows of terms start and
// the prompts' texts. A NUL-terminated string that lives as long as the module.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ichijiConstants() {
  static const std::string json = constantsJson();
  return json.c_str();
}
