// Hints from the tutor's own table of steps: which one comes next, what it does with this
// line's numbers, and the step itself.
#include "practice/hints.h"

#include "base/check.h"
#include "number/decimal.h"
#include "number/fraction_text.h"
#include "practice/term_text.h"

namespace practice {

using steps::StepEntry;
using steps::StepId;

namespace {

// "両辺に 6 をかけます": the multiplier the denominator step takes in practice, the least
// common multiple.
std::string denominatorHint(const WorkLine& line) {
  bool allZero = true;
  for (const LineTerm& t : line.terms()) allZero = allZero && t.value.isZero();
  // Every term 0: the step's multiplier changes none of them, so it is not named.
  if (allZero) return "両辺に分母の公倍数をかけます";
  const Rational multiplier =
      number::toRational(steps::denominatorMultiplier(line.table(), steps::Multiple::kLeast));
  return "両辺に " + number::exactText(multiplier) + " をかけます";
}

// "+2 を右辺に移項します": each term that changes sides, as it stands.
std::string transposeHint(const WorkLine& line) {
  std::string text;
  for (const LineTerm& t : line.terms()) {
    if (t.isX != (t.side == Side::kRight)) continue;
    if (!text.empty()) text += "、";
    text += valueTerm(t.value, t.isX, true) + (t.isX ? " を左辺に" : " を右辺に");
  }
  return text + "移項します";
}

// "かっこの中のすべての項に 2 をかけます": what the first bracket's multiplier and divisor do.
std::string bracketsHint(const WorkLine& line) {
  const Group& g = line.groups().front();
  if (g.typedFactor && !g.divisor.isZero()) {
    return "かっこの中のすべての項に " + number::exactText(g.factor) + " をかけ、" +
           number::exactText(g.divisor) + " で割ります";
  }
  if (g.typedFactor)
    return "かっこの中のすべての項に " + number::exactText(g.factor) + " をかけます";
  if (!g.divisor.isZero())
    return "かっこの中のすべての項を " + number::exactText(g.divisor) + " で割ります";
  return "かっこをそのままはずします";
}

// "両辺を 3 で割ります", or the words for a coefficient 0.
std::string solveHint(const WorkLine& line) {
  const Rational a = line.form()[Side::kLeft].x - line.form()[Side::kRight].x;
  if (a.isZero()) return "ｘの係数が 0 なので、不能 か 不定 です";
  return "両辺を " + number::exactText(a) + " で割ります";
}

}  // namespace

const StepEntry* nextStep(const WorkLine& line, std::span<const StepEntry> stepList) {
  for (const StepEntry& step : stepList) {
    if (step.acts(line.table())) return &step;
  }
  return nullptr;
}

std::string whatHint(const StepEntry* step) {
  return std::string(step ? step->whatHint : steps::stepEntry(StepId::kSolve).whatHint);
}

std::string howHint(const StepEntry* step, const WorkLine& line) {
  switch (step ? step->id : StepId::kSolve) {
    case StepId::kBrackets:
      return bracketsHint(line);
    case StepId::kDenominators:
      return denominatorHint(line);
    case StepId::kTranspose:
      return transposeHint(line);
    case StepId::kTotals:
      return "ｘの項どうし、数の項どうしをまとめます";
    case StepId::kSolve:
      return solveHint(line);
  }
  return std::string(step->whatHint);
}

std::optional<model::TermTable> showStep(screen::Console& c, const StepEntry* step,
                                         const model::TermTable& line,
                                         std::span<const StepEntry> stepList) {
  if (!step) return std::nullopt;
  ICHIJI_CHECK(step >= stepList.data() && step < stepList.data() + stepList.size());
  model::TermTable t = line;
  steps::StepWork work{.table = t, .multiple = steps::Multiple::kLeast};
  for (const StepEntry& s : stepList) {
    s.run(c, work);
    if (&s == step) break;
  }
  if (step->id == StepId::kSolve) return std::nullopt;
  if (step->id != StepId::kTotals) return t;
  // The totals' row as a line of two terms; with x alone it is the answer.
  if (work.totals.xTotal == 1) return std::nullopt;
  model::TermTable combined;
  combined.termCount = 2;
  combined.at(0) = {.coef = work.totals.xTotal, .isX = true, .side = Side::kLeft};
  combined.at(1) = {.coef = work.totals.numberTotal, .side = Side::kRight};
  return combined;
}

}  // namespace practice
