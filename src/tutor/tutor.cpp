// The main loop: banner, instructions, and for each typed equation the parse, the echo
// and the solution steps of the table.
#include "tutor/tutor.h"

#include <array>
#include <string>
#include <utility>

#include "render/term_row.h"
#include "steps/step_table.h"
#include "tutor/parser.h"
#include "tutor/typed_line.h"

namespace tutor {

using screen::operator""_cells;

namespace {

using screen::NORMAL_COLOUR;

constexpr const char* kInstructions[] = {
    "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+",
    " 一次方程式の解き方をマスターしよう！",
    "+-+-+-+-+-+-+-+-+-+-+-+-+-+(r.Vanst)+",
    "",
    "変数は，ｘだけです。項は最高１０個まで",
    "式の入力で，エンターキーのみだと終了",
    "分数の書き方・・３分の２は 2/3 ,５分の２ｘは 2x/5",
    "小数も可能。桁数が多すぎると正確に答えが出ない。",
    "かっこは１重のみ・・(2x-3) ,3(3x/5+5/2) ",
    "付け加えたり，変更があったりしたものは，赤字で表示",
    "(例) 2x-6=3  2(5x/3-6)=3-(5-4x)",
    "",
};

// The rule above and below a solution: 79 "-".
constexpr screen::CellText<80> kSeparator = [] {
  std::array<char, 80> text{};
  text.fill('-');
  text[79] = '\0';
  return text;
}();

// Each step of kSteps in turn, its entry a constant: called directly, and inlined.
template <size_t... I>
[[gnu::always_inline]] inline void runEach(screen::Console& c, steps::StepWork& work,
                                           std::index_sequence<I...>) {
  (steps::kSteps[I].run(c, work), ...);
}

}  // namespace

void reportOverflow(screen::Console& c) {
  if (c.cursorColumn() != 0) c.endLine();
  // Past the denominators that a stacked fraction may have left below its bar.
  while (c.windowRow(c.cursorRow()).used()) c.endLine();
  c.setColour(NORMAL_COLOUR);
  c.write("error 桁数が多すぎます"_cells);
  c.endLine();
}

void writeSeparator(screen::Console& c) {
  c.write(kSeparator);
  c.endLine();
}

void echoEquation(screen::Console& c, std::string_view typed) {
  c.write("一 次 方 程 式"_cells);
  c.tabTo(render::kTermColumn);
  writeTypedEquation(c, typed);
  c.endLine();
}

void solveTable(screen::Console& c, model::TermTable& t, steps::Multiple multiple) {
  try {
    steps::StepWork work{.table = t, .multiple = multiple};
    runEach(c, work, std::make_index_sequence<steps::kSteps.size()>());
  } catch (const number::OverflowError&) {
    reportOverflow(c);
  }
}

void solveTable(screen::Console& c, model::TermTable& t, std::span<const steps::StepEntry> stepList,
                steps::Multiple multiple) {
  try {
    steps::StepWork work{.table = t, .multiple = multiple};
    for (const steps::StepEntry& step : stepList) step.run(c, work);
  } catch (const number::OverflowError&) {
    reportOverflow(c);
  }
}

void writeInstructions(screen::Console& c) {
  c.clearScreen();
  c.setColour(NORMAL_COLOUR);
  for (const char* line : kInstructions) {
    c.write(line);
    c.endLine();
  }
}

bool serveEquation(screen::Console& c, std::string_view typed, steps::Multiple multiple) {
  std::optional<model::TermTable> table = parseEquation(c, typed);
  if (!table) return false;
  writeSeparator(c);
  echoEquation(c, typed);
  solveTable(c, *table, multiple);
  writeSeparator(c);
  c.endLine();
  return true;
}

bool serveLine(screen::Console& c, const RunOptions& options) {
  std::optional<std::string> line = readEquationLine(c, kEquationPrompt);
  if (!line || line->empty()) return false;
  if (*line == "?") {
    c.setColour(NORMAL_COLOUR);
    c.write(options.practiceHint);
    c.endLine();
    return true;
  }
  serveEquation(c, *line, options.multiple);
  return true;
}

int runTutor(screen::Console& c, const RunOptions& options) {
  writeInstructions(c);
  while (serveLine(c, options)) {
  }
  c.endProgram();
  return 0;
}

}  // namespace tutor
