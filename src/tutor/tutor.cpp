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

// The banner's title, above either mode's instructions.
constexpr const char* kTitle[] = {
    "+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+",
    " 一次方程式の解き方をマスターしよう！",
    "+-+-+-+-+-+-+-+-+-+-+-+-+-+(r.Vanst)+",
    "",
};

// The lines both modes' instructions have.
constexpr const char* kVariables = "変数は，ｘだけです。項は最高１１個まで";
constexpr const char* kFractions = "分数の書き方・・３分の２は 2/3 ,５分の２ｘは 2x/5";
constexpr const char* kDecimals = "小数も可能。桁数が多すぎると正確に答えが出ない。";
constexpr const char* kBrackets = "かっこは１重のみ・・(2x-3) ,3(3x/5+5/2) ";
constexpr const char* kRed = "付け加えたり，変更があったりしたものは，赤字で表示";
constexpr const char* kExample = "(例) 2x-6=3  2(5x/3-6)=3-(5-4x)";

// The solving mode's instructions.
constexpr const char* kInstructions[] = {
    kVariables, "式の入力で，エンターキーのみだと終了",
    kFractions, kDecimals,
    kBrackets,  kRed,
    kExample,   "",
};

// Practice mode's: what "?" and an empty line do at each prompt, and how to finish.
constexpr const char* kPracticeInstructions[] = {
    kVariables,
    kFractions,
    kDecimals,
    kBrackets,
    "一次方程式の入力で，? を入力すると問題が出ます。エンターキーのみだと終了",
    "次の式の入力で，? はヒント，エンターキーのみだと残りの解き方を表示",
    "最後は ｘ = 答え，または「不能」「不定」と入力",
    kRed,
    kExample,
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

std::optional<steps::Totals> solveTable(screen::Console& c, model::TermTable& t,
                                        steps::Multiple multiple) {
  try {
    steps::StepWork work{.table = t, .multiple = multiple};
    runEach(c, work, std::make_index_sequence<steps::kSteps.size()>());
    return work.totals;
  } catch (const number::OverflowError&) {
    reportOverflow(c);
    return std::nullopt;
  }
}

std::optional<steps::Totals> solveTable(screen::Console& c, model::TermTable& t,
                                        std::span<const steps::StepEntry> stepList,
                                        steps::Multiple multiple) {
  try {
    steps::StepWork work{.table = t, .multiple = multiple};
    for (const steps::StepEntry& step : stepList) step.run(c, work);
    return work.totals;
  } catch (const number::OverflowError&) {
    reportOverflow(c);
    return std::nullopt;
  }
}

void writeInstructions(screen::Console& c, Banner banner) {
  c.clearScreen();
  c.setColour(NORMAL_COLOUR);
  for (const char* line : kTitle) {
    c.write(line);
    c.endLine();
  }
  const std::span<const char* const> lines =
      banner == Banner::kPractice ? std::span<const char* const>(kPracticeInstructions)
                                  : std::span<const char* const>(kInstructions);
  for (const char* line : lines) {
    c.write(line);
    c.endLine();
  }
}

Served serveEquation(screen::Console& c, std::string_view typed, steps::Multiple multiple) {
  std::optional<model::TermTable> table = parseEquation(c, typed);
  if (!table) return {};
  writeSeparator(c);
  echoEquation(c, typed);
  const std::optional<steps::Totals> totals = solveTable(c, *table, multiple);
  writeSeparator(c);
  c.endLine();
  if (!totals) return {.kind = Served::Kind::kOverflow};
  return {.kind = Served::Kind::kSolved, .totals = *totals};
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
