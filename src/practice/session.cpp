// The practice loop: an equation, then its lines of working one at a time, each judged
// against the last line accepted.
#include "practice/session.h"

#include <algorithm>
#include <array>
#include <utility>

#include "number/fraction_text.h"
#include "number/number_text.h"
#include "practice/hints.h"
#include "practice/judge.h"
#include "practice/mistakes.h"
#include "practice/work_line.h"
#include "render/render.h"
#include "render/term_row.h"
#include "screen/row_writer.h"
#include "screen/text.h"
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
constexpr std::string_view kChanged = "✕ 前の式と解が変わっています";
constexpr std::string_view kRightHeading = "〇 正解";

// What the student has done on one equation.
struct Tally {
  int lines = 0;     // lines accepted
  int mistakes = 0;  // lines refused
  std::array<int, kMistakeKinds> kinds{};
  int hints = 0;  // "?" typed at the step prompt
};

// How an equation ended, as the summary's last words say it.
constexpr std::string_view kSolutionShown = "、解き方を表示";

// A count as the number layer writes it: "3".
std::string countText(int count) { return number::decimalText(count).substr(1); }

// "正しい式 3 行、まちがい 2 回（移項の符号、計算）、ヒント 1 回", then `ending`: the kinds
// in the order of the table, each with its count when it came more than once. Built by
// appending, which compilers do not take for overlapping copies.
std::string summary(const Tally& tally, std::string_view ending = {}) {
  std::string text = "正しい式 ";
  text += countText(tally.lines);
  text += " 行、まちがい ";
  text += countText(tally.mistakes);
  text += " 回";
  std::string kinds;
  for (int k = 0; k < kMistakeKinds; ++k) {
    if (tally.kinds[k] == 0) continue;
    if (!kinds.empty()) kinds += "、";
    kinds += mistakeName(static_cast<Mistake>(k));
    if (tally.kinds[k] > 1) {
      kinds += ' ';
      kinds += countText(tally.kinds[k]);
    }
  }
  if (!kinds.empty()) {
    text += "（";
    text += kinds;
    text += "）";
  }
  text += "、ヒント ";
  text += countText(tally.hints);
  text += " 回";
  text += ending;
  return text;
}

void writeLine(screen::Console& c, std::string_view text) {
  c.setColour(NORMAL_COLOUR);
  c.write(text);
  c.endLine();
}

// `text` on a row of its own or, where it is wider than the screen, on two: broken after
// the first `breakAfter`, the second row starting with `indent`.
void writeWrapped(screen::Console& c, std::string_view text, std::string_view breakAfter,
                  std::string_view indent) {
  const size_t at = text.find(breakAfter);
  if (screen::textWidth(text) <= screen::kColumns || at == std::string_view::npos) {
    writeLine(c, text);
    return;
  }
  const size_t end = at + breakAfter.size();
  writeLine(c, text.substr(0, end));
  writeLine(c, std::string(indent) + std::string(text.substr(end)));
}

// The summary `text` on as many rows as it needs, each broken after the last "、" that
// keeps it within the screen, the rows after the first starting with "　".
void writeSummary(screen::Console& c, std::string_view text) {
  constexpr std::string_view kComma = "、";
  constexpr std::string_view kIndent = "　";
  std::string_view rest = text;
  std::string_view indent;
  while (screen::textWidth(indent) + screen::textWidth(rest) > screen::kColumns) {
    size_t cut = std::string_view::npos;
    for (size_t at = rest.find(kComma); at != std::string_view::npos;
         at = rest.find(kComma, at + 1)) {
      const size_t end = at + kComma.size();
      if (screen::textWidth(indent) + screen::textWidth(rest.substr(0, end)) > screen::kColumns)
        break;
      cut = end;
    }
    if (cut == std::string_view::npos) break;
    writeLine(c, std::string(indent) + std::string(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    indent = kIndent;
  }
  writeLine(c, std::string(indent) + std::string(rest));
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

// The proof that `next` changed the solutions, from its own one solution a: "　ｘ = 13
// を前の式に代入すると、左辺は 19/3、右辺は 5 となり、成り立ちません". Nothing when `next`
// has no single solution or `prev` holds at a.
std::optional<std::string> substitution(const WorkLine& prev, const WorkLine& next) {
  const Solutions s = next.solutions();
  if (s.kind != Solutions::Kind::kOne) return std::nullopt;
  const Rational left = prev.form()[Side::kLeft].at(s.x);
  const Rational right = prev.form()[Side::kRight].at(s.x);
  if (left == right) return std::nullopt;
  return "　ｘ = " + number::exactText(s.x) + " を前の式に代入すると、左辺は " +
         number::exactText(left) + "、右辺は " + number::exactText(right) +
         " となり、成り立ちません";
}

// A typed line as the echo shows it: "x+1 = x+2".
std::string echoText(std::string_view typed) {
  std::string text;
  tutor::forEachEchoPart(typed, [&text](std::string_view part) { text += part; });
  return text;
}

// The line to work from as it was drawn, on one row: the equation and a line with
// brackets or fractions as typed, another line as its row shows it ("ｘ+1 = ｘ+2"). Empty
// when it cannot be told (a line the hints drew that has brackets or fractions).
std::string lineAsDrawn(const WorkLine& line, std::string_view typed, bool equation) {
  bool stacked = !line.groups().empty();
  for (const model::Term& t : line.table().terms()) stacked = stacked || t.den != 0;
  if (equation || stacked) return typed.empty() ? std::string() : echoText(typed);
  screen::MemoryWriter rows;
  screen::NoLines none;
  screen::Console scratch(rows, none);
  drawLine(scratch, "", line, typed, TermMarks{});
  scratch.endProgram();
  if (rows.rows.size() < 2) return {};
  const std::string text = screen::plainText(rows.rows[1]);
  return text.substr(std::min(text.size(), static_cast<size_t>(render::kTermColumn)));
}

// What a verdict word (不能 or 不定) typed after the line `drawn` is told when the line has
// the solutions `have`, of another kind than the word: why the other word, or that x has
// one value.
std::string wrongWord(const Solutions& have, const std::string& drawn) {
  if (have.kind == Solutions::Kind::kOne) {
    return "✕ この方程式は解が 1 つです。ｘ = … の形まで解きましょう";
  }
  const std::string line = drawn.empty() ? "前の式" : drawn;
  if (have.kind == Solutions::Kind::kNone) {
    return "✕ " + line + " は、ｘ がどんな値でも成り立たないので「不能」です";
  }
  return "✕ " + line + " は、ｘ がどんな値でも成り立つので「不定」です";
}

// The run's state: the console, how it was set up, and whether the last equation has
// just ended (so that one blank line after it is passed over).
class Practice {
 public:
  Practice(screen::Console& c, const PracticeOptions& options)
      : c_(c), options_(options), events_(options.observer ? *options.observer : none_) {}

  // At the end of the run: an equation still open ends unfinished.
  void endRun() {
    if (current_) events_.equationEnded(Ending::kUnfinished);
  }

  // One equation and its working; false when the run ends.
  bool serveEquation();

 private:
  enum class Turn { kNext, kEquationDone, kEnd };
  // One line at the step prompt.
  Turn serveStep();
  Turn judge(const std::string& typed, const WorkLine& next);
  Turn verdictWord(std::string_view typed);
  // Closes a solved equation with its summary, `ending` after it.
  Turn finish(std::string_view ending = {});
  // The rest of the solution from the current line, as the hints show each step.
  void showSolution();
  // Closes an equation whose last line was a right answer left unreduced.
  void closeUnreduced();
  Turn hint();
  void closeEquation();

  screen::Console& c_;
  const PracticeOptions& options_;
  NoObserver none_;
  SessionObserver& events_;
  // How the open equation ends when it closes.
  Ending ending_ = Ending::kUnfinished;
  bool justEnded_ = false;
  std::optional<WorkLine> current_;
  // What the student typed for current_ (empty when a hint drew it), and whether it is
  // the equation.
  std::string currentTyped_;
  bool currentIsEquation_ = false;
  // The line just accepted was a right answer left unreduced (x=12/3).
  bool unreduced_ = false;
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
    currentTyped_ = *line;
    currentIsEquation_ = true;
    ending_ = Ending::kUnfinished;
    events_.equationStarted(*line);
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
  if (current_) events_.equationEnded(ending_);
  c_.setColour(NORMAL_COLOUR);
  tutor::writeSeparator(c_);
  c_.endLine();
  justEnded_ = true;
  current_.reset();
}

Practice::Turn Practice::serveStep() {
  std::optional<std::string> typed = tutor::readEquationLine(c_, kStepPrompt);
  const bool unreduced = std::exchange(unreduced_, false);
  if (!typed) {
    if (unreduced) closeUnreduced();
    return Turn::kEnd;
  }
  if (typed->empty()) {
    if (unreduced) {
      closeUnreduced();
      return Turn::kEquationDone;
    }
    // Given up: the rest of the solution from the current line.
    events_.gaveUp();
    ending_ = Ending::kSolutionShown;
    showSolution();
    return finish(kSolutionShown);
  }
  if (*typed == kHint) return hint();
  // The solutions of either line may overflow, whatever the student typed.
  try {
    if (*typed == kNoSolution || *typed == kEverySolution) return verdictWord(*typed);
    std::optional<model::TermTable> table =
        tutor::parseEquation(c_, *typed, tutor::LineKind::kWorking);
    if (!table) return Turn::kNext;
    const WorkLine next(*table);
    return judge(*typed, next);
  } catch (const number::OverflowError&) {
    tutor::reportOverflow(c_);
    return Turn::kNext;
  }
}

Practice::Turn Practice::verdictWord(std::string_view typed) {
  const Solutions have = current_->solutions();
  const Solutions::Kind kind =
      typed == kNoSolution ? Solutions::Kind::kNone : Solutions::Kind::kEvery;
  if (have.kind != kind) {
    ++tally_.mistakes;
    const std::string message =
        wrongWord(have, lineAsDrawn(*current_, currentTyped_, currentIsEquation_));
    events_.lineRefused(typed, "", message);
    writeWrapped(c_, message, " は、", "　");
    return Turn::kNext;
  }
  ++tally_.lines;
  events_.lineAccepted(typed, kRightHeading);
  ending_ = kind == Solutions::Kind::kNone ? Ending::kNoSolution : Ending::kEverySolution;
  c_.setColour(NORMAL_COLOUR);
  c_.endLine();
  c_.write("〇 正解"_cells);
  c_.tabTo(render::kTermColumn);
  c_.write(typed);
  c_.endLine();
  return finish();
}

Practice::Turn Practice::judge(const std::string& typed, const WorkLine& next) {
  const WorkLine& prev = *current_;
  if (next.solutions() == prev.solutions()) {
    ++tally_.lines;
    const TermMarks changed = changedTerms(prev, next);
    const std::optional<Answer> answer = answerOf(next);
    if (answer && answer->finished()) {
      events_.lineAccepted(typed, kRightHeading);
      ending_ = Ending::kRight;
      drawLine(c_, kRightHeading, next, typed, changed);
      return finish();
    }
    const std::string_view heading = verdictHeading(recogniseStep(prev, next));
    events_.lineAccepted(typed, heading);
    drawLine(c_, heading, next, typed, changed);
    if (answer) writeWrapped(c_, answer->reduction, "。", "");
    unreduced_ = answer.has_value();
    current_.emplace(next);
    currentTyped_ = typed;
    currentIsEquation_ = false;
    hints_ = 0;
    return Turn::kNext;
  }
  ++tally_.mistakes;
  const std::optional<Diagnosis> diagnosis = diagnose(prev, next);
  drawLine(c_, "", next, typed, diagnosis ? diagnosis->red : TermMarks{});
  if (diagnosis) {
    ++tally_.kinds[static_cast<int>(diagnosis->kind)];
    events_.lineRefused(typed, mistakeName(diagnosis->kind), diagnosis->message);
    writeLine(c_, diagnosis->message);
  } else {
    events_.lineRefused(typed, "", kChanged);
    writeLine(c_, kChanged);
  }
  if (const std::optional<std::string> proof = substitution(prev, next)) {
    writeWrapped(c_, *proof, "代入すると、", "　");
  }
  return Turn::kNext;
}

Practice::Turn Practice::finish(std::string_view ending) {
  writeSummary(c_, summary(tally_, ending));
  closeEquation();
  return Turn::kEquationDone;
}

void Practice::closeUnreduced() {
  ending_ = Ending::kUnreduced;
  writeSummary(c_, summary(tally_, "、約分わすれ " + countText(1) + " 回"));
  closeEquation();
}

void Practice::showSolution() {
  try {
    practice::showSolution(c_, *current_);
  } catch (const number::OverflowError&) {
    tutor::reportOverflow(c_);
  }
}

Practice::Turn Practice::hint() {
  ++tally_.hints;
  const steps::StepEntry* step = nullptr;
  // Which step comes next, and its numbers, may overflow as the step itself would: the
  // equation then ends as it does when the step is shown.
  try {
    const std::optional<Answer> answer = answerOf(*current_);
    step = nextStep(*current_);
    ++hints_;
    // On a finished answer every hint says so; there is nothing to show.
    const bool what = hints_ == 1 || (answer && answer->finished());
    events_.hintAsked(what ? 1 : hints_);
    if (what) {
      writeLine(c_, whatHint(step, *current_));
      return Turn::kNext;
    }
    if (hints_ == 2) {
      writeLine(c_, howHint(step, *current_));
      return Turn::kNext;
    }
  } catch (const number::OverflowError&) {
    tutor::reportOverflow(c_);
    closeEquation();
    return Turn::kEquationDone;
  }
  hints_ = 0;
  std::optional<DrawnLine> after;
  bool answered = false;
  try {
    after = showStep(c_, step, *current_);
    if (after) {
      current_.emplace(after->table);
      const std::optional<Answer> answer = answerOf(*current_);
      answered = answer && answer->finished();
    }
  } catch (const number::OverflowError&) {
    tutor::reportOverflow(c_);
    closeEquation();
    return Turn::kEquationDone;
  }
  // The answer or a verdict reached: the equation ends as when the student gives up.
  if (!after || answered) {
    ending_ = Ending::kSolutionShown;
    return finish(kSolutionShown);
  }
  currentTyped_ = after->typed;
  currentIsEquation_ = false;
  return Turn::kNext;
}

}  // namespace

int runPractice(screen::Console& c, const PracticeOptions& options) {
  tutor::writeInstructions(c, tutor::Banner::kPractice);
  Practice practice(c, options);
  while (practice.serveEquation()) {
  }
  practice.endRun();
  c.endProgram();
  return 0;
}

}  // namespace practice
