// The practice loop: an equation, then its lines of working one at a time, each judged
// against the last line accepted.
#include "practice/session.h"

#include <array>

#include "number/fraction_text.h"
#include "practice/hints.h"
#include "practice/judge.h"
#include "practice/mistakes.h"
#include "practice/work_line.h"
#include "render/render.h"
#include "render/term_row.h"
#include "tutor/parser.h"
#include "tutor/tutor.h"
#include "tutor/typed_line.h"

namespace practice {

using screen::operator""_cells;

namespace {

using screen::HIGHLIGHT_COLOUR;
using screen::NORMAL_COLOUR;

constexpr std::string_view kNoSolution = "不能";
constexpr std::string_view kEverySolution = "不定";
constexpr std::string_view kHint = "?";

// What the student has done on one equation.
struct Tally {
  int lines = 0;
  int mistakes = 0;
  std::array<int, kMistakeKinds> kinds{};
};

// "式 5 行、まちがい 2（移項の符号、計算）": the kinds in the order of the table, each with
// its count when it came more than once.
std::string summary(const Tally& tally) {
  std::string text =
      "式 " + std::to_string(tally.lines) + " 行、まちがい " + std::to_string(tally.mistakes);
  std::string kinds;
  for (int k = 0; k < kMistakeKinds; ++k) {
    if (tally.kinds[k] == 0) continue;
    if (!kinds.empty()) kinds += "、";
    kinds += mistakeName(static_cast<Mistake>(k));
    if (tally.kinds[k] > 1) kinds += " " + std::to_string(tally.kinds[k]);
  }
  if (!kinds.empty()) text += "（" + kinds + "）";
  return text;
}

void writeLine(screen::Console& c, std::string_view text) {
  c.setColour(NORMAL_COLOUR);
  c.write(text);
  c.endLine();
}

// A line of working as the tutor draws its rows: after an empty row (for numerators),
// `heading` at the left and from column 30 the terms, those marked in `red` in red; a
// line with brackets or products (3*2) as typed.
void drawLine(screen::Console& c, std::string_view heading, const WorkLine& line,
              std::string_view typed, const TermMarks& red) {
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write(heading);
  c.tabTo(render::kTermColumn);
  const model::TermTable& t = line.table();
  if (!line.groups().empty() || line.products() != 0) {
    tutor::writeTypedEquation(c, typed);
    c.endLine();
    return;
  }
  render::TermRow row(c);
  bool stacked = false;
  for (int i = 0; i < t.termCount; ++i) {
    const int colour = red[i] ? HIGHLIGHT_COLOUR : NORMAL_COLOUR;
    row.write(t.at(i), {.colour = colour, .xColour = colour, .equalsColour = NORMAL_COLOUR});
    stacked = stacked || t.at(i).den != 0;
  }
  c.endLine();
  if (stacked) c.endLine();
  c.setColour(NORMAL_COLOUR);
}

// "　ｘ = 7 のとき、前の式は 12 = 12、この式は 7 = 17".
std::string substitution(const WorkLine& prev, const WorkLine& next, const Rational& x) {
  const auto sides = [&](const WorkLine& line) {
    return number::exactText(line.form()[Side::kLeft].at(x)) + " = " +
           number::exactText(line.form()[Side::kRight].at(x));
  };
  return "　ｘ = " + number::exactText(x) + " のとき、前の式は " + sides(prev) + "、この式は " +
         sides(next);
}

// The run's state: the console, how it was set up, and whether the last equation has
// just ended (so that one blank line after it is passed over).
class Practice {
 public:
  Practice(screen::Console& c, const PracticeOptions& options) : c_(c), options_(options) {}

  // One equation and its working; false when the run ends.
  bool serveEquation();

 private:
  enum class Turn { kNext, kEquationDone, kEnd };
  // One line at the step prompt.
  Turn serveStep();
  Turn judge(const std::string& typed, const WorkLine& next);
  Turn finish(const std::string& extra);
  Turn hint();
  void closeEquation();

  screen::Console& c_;
  const PracticeOptions& options_;
  bool justEnded_ = false;
  std::optional<WorkLine> current_;
  Tally tally_;
  int hints_ = 0;
};

bool Practice::serveEquation() {
  std::optional<std::string> line = tutor::readEquationLine(c_, tutor::kEquationPrompt);
  if (!line) return false;
  if (line->empty()) {
    const bool passOver = justEnded_ || !options_.blankLineEnds;
    justEnded_ = false;
    return passOver;
  }
  justEnded_ = false;
  if (*line == kHint && options_.nextProblem) {
    *line = options_.nextProblem();
    c_.setColour(NORMAL_COLOUR);
    c_.write("問題 "_cells);
    c_.write(*line);
    c_.endLine();
  }
  std::optional<model::TermTable> table = tutor::parseEquation(c_, *line);
  if (!table) return true;
  tutor::writeSeparator(c_);
  tutor::echoEquation(c_, *line);
  try {
    current_.emplace(*table);
  } catch (const number::OverflowError&) {
    tutor::reportOverflow(c_);
    closeEquation();
    return true;
  }
  tally_ = Tally{};
  hints_ = 0;
  for (;;) {
    switch (serveStep()) {
      case Turn::kNext:
        continue;
      case Turn::kEquationDone:
        return true;
      case Turn::kEnd:
        return false;
    }
  }
}

void Practice::closeEquation() {
  c_.setColour(NORMAL_COLOUR);
  tutor::writeSeparator(c_);
  c_.endLine();
  justEnded_ = true;
  current_.reset();
}

Practice::Turn Practice::serveStep() {
  std::optional<std::string> typed = tutor::readEquationLine(c_, kStepPrompt);
  if (!typed) return Turn::kEnd;
  if (typed->empty()) {
    // Given up: the rest of the tutor's own solution from the current line.
    model::TermTable t = current_->table();
    tutor::solveTable(c_, t);
    closeEquation();
    return Turn::kEquationDone;
  }
  if (*typed == kHint) return hint();
  const Solutions have = current_->solutions();
  if (*typed == kNoSolution || *typed == kEverySolution) {
    const Solutions::Kind kind =
        *typed == kNoSolution ? Solutions::Kind::kNone : Solutions::Kind::kEvery;
    if (have.kind != kind) {
      ++tally_.mistakes;
      writeLine(c_, "✕ 前の式を見直しましょう");
      return Turn::kNext;
    }
    ++tally_.lines;
    c_.setColour(NORMAL_COLOUR);
    c_.endLine();
    c_.write("〇 正解"_cells);
    c_.tabTo(render::kTermColumn);
    c_.write(*typed);
    c_.endLine();
    return finish("");
  }
  std::optional<model::TermTable> table =
      tutor::parseEquation(c_, *typed, tutor::LineKind::kWorking);
  if (!table) return Turn::kNext;
  try {
    const WorkLine next(*table);
    return judge(*typed, next);
  } catch (const number::OverflowError&) {
    tutor::reportOverflow(c_);
    return Turn::kNext;
  }
}

Practice::Turn Practice::judge(const std::string& typed, const WorkLine& next) {
  const WorkLine& prev = *current_;
  const Solutions before = prev.solutions();
  if (next.solutions() == before) {
    ++tally_.lines;
    const TermMarks changed = changedTerms(prev, next);
    if (const std::optional<Answer> answer = answerOf(next)) {
      drawLine(c_, "〇 正解", next, typed, changed);
      return finish(answer->reduction);
    }
    drawLine(c_, verdictHeading(recogniseStep(prev, next)), next, typed, changed);
    current_.emplace(next);
    hints_ = 0;
    return Turn::kNext;
  }
  ++tally_.mistakes;
  const std::optional<Diagnosis> diagnosis = diagnose(prev, next);
  drawLine(c_, "", next, typed, diagnosis ? diagnosis->red : TermMarks{});
  if (diagnosis) {
    ++tally_.kinds[static_cast<int>(diagnosis->kind)];
    writeLine(c_, diagnosis->message);
  } else {
    writeLine(c_, "✕ 前の式と解が変わっています");
  }
  if (before.kind == Solutions::Kind::kOne) writeLine(c_, substitution(prev, next, before.x));
  return Turn::kNext;
}

Practice::Turn Practice::finish(const std::string& extra) {
  if (!extra.empty()) writeLine(c_, extra);
  writeLine(c_, summary(tally_));
  closeEquation();
  return Turn::kEquationDone;
}

Practice::Turn Practice::hint() {
  const steps::StepEntry* step = nextStep(*current_);
  ++hints_;
  if (hints_ == 1) {
    writeLine(c_, whatHint(step));
    return Turn::kNext;
  }
  if (hints_ == 2) {
    writeLine(c_, howHint(step, *current_));
    return Turn::kNext;
  }
  hints_ = 0;
  std::optional<model::TermTable> after;
  try {
    after = showStep(c_, step, current_->table());
    if (after) current_.emplace(*after);
  } catch (const number::OverflowError&) {
    tutor::reportOverflow(c_);
    after.reset();
  }
  if (after) return Turn::kNext;
  closeEquation();
  return Turn::kEquationDone;
}

}  // namespace

int runPractice(screen::Console& c, const PracticeOptions& options) {
  tutor::writeInstructions(c);
  Practice practice(c, options);
  while (practice.serveEquation()) {
  }
  c.endProgram();
  return 0;
}

}  // namespace practice
