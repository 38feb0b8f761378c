// Hints from the tutor's own table of steps: which one comes next in practice mode's
// order, what it does with this line's numbers, and the step itself.
#include "practice/hints.h"

#include "base/check.h"
#include "number/decimal.h"
#include "number/fraction_text.h"
#include "practice/judge.h"
#include "practice/term_text.h"
#include "render/term_row.h"

namespace practice {

using screen::operator""_cells;
using steps::StepEntry;
using steps::StepId;

namespace {

// Whether `step` acts on `t` in practice: by its practice multiplier where it has one.
bool actsInPractice(const StepEntry& step, const model::TermTable& t) {
  return step.practiceMultiplier ? step.practiceMultiplier(t) != 1 : step.acts(t);
}

// Whether `t` has no denominator, a bracket's included: what a multiplier clears is then
// its decimals.
bool decimalsOnly(const model::TermTable& t) {
  for (const model::Term& term : t.terms()) {
    if (!term.den.isZero() || !term.groupDen.isZero()) return false;
  }
  return true;
}

// The multiplier of the denominator step: practice's own where it acts, else the tutor's.
number::Decimal clearingMultiplier(const StepEntry& step, const model::TermTable& t) {
  if (step.practiceMultiplier) {
    const number::Decimal m = step.practiceMultiplier(t);
    if (m != 1) return m;
  }
  return steps::denominatorMultiplier(t, steps::Multiple::kLeast);
}

// "両辺に 12 をかけます": the multiplier the denominator step takes.
std::string denominatorHint(const StepEntry& step, const WorkLine& line) {
  bool allZero = true;
  for (const LineTerm& t : line.terms()) allZero = allZero && t.value.isZero();
  // Every term 0: the step's multiplier changes none of them, so it is not named.
  if (allZero) return "両辺に分母の公倍数をかけます";
  const number::Decimal m = clearingMultiplier(step, line.table());
  return "両辺に " + number::exactText(number::toRational(m)) + " をかけます";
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

// "もう答えです。ｘ = 4 と書いてあります".
std::string finishedHint(const Answer& answer) {
  return "もう答えです。ｘ = " + number::exactText(answer.value) + " と書いてあります";
}

// "分子と分母を 3 で割ります": by the greatest common divisor of the fraction typed.
std::string reduceHint(const WorkLine& line) {
  for (const model::Term& t : line.table().terms()) {
    if (t.isX) continue;
    const Rational num = number::toRational(t.coef);
    const Rational den = number::toRational(t.den.isZero() ? number::Decimal(1) : t.den);
    const number::Int128 g = number::gcd(num.num() < 0 ? -num.num() : num.num(), den.num());
    if (g == 1) return "分母の 1 は書きません";
    return "分子と分母を " + number::exactText(Rational::fraction(g, 1)) + " で割ります";
  }
  return "約分しましょう";
}

// The reduced answer of an unreduced one, as the solve step draws its row: "約分する" and
// "ｘ = 4" in red.
void showReduced(screen::Console& c, const Rational& value) {
  model::TermTable t;
  t.termCount = 2;
  t.at(0) = {.coef = 1, .isX = true, .side = Side::kLeft};
  const number::Decimal den = number::Decimal::exact(value.den(), 0);
  t.at(1) = {.coef = number::Decimal::exact(value.num(), 0),
             .den = den == 1 ? number::Decimal(0) : den,
             .side = Side::kRight};
  c.setColour(screen::NORMAL_COLOUR);
  c.endLine();
  c.write("約分する"_cells);
  c.tabTo(render::kTermColumn);
  render::TermRow row(c);
  for (const model::Term& term : t.terms()) {
    row.write(term, {.colour = screen::HIGHLIGHT_COLOUR,
                     .xColour = screen::HIGHLIGHT_COLOUR,
                     .equalsColour = screen::NORMAL_COLOUR});
  }
  c.endLine();
  if (!t.at(1).den.isZero()) c.endLine();
  c.setColour(screen::NORMAL_COLOUR);
}

// nextStep on the table of a line.
const StepEntry* nextStepOf(const model::TermTable& t, std::span<const StepEntry> stepList) {
  for (const uint8_t rank : {uint8_t{0}, uint8_t{1}}) {
    for (const StepEntry& step : stepList) {
      if (step.practiceRank == rank && actsInPractice(step, t)) return &step;
    }
  }
  return nullptr;
}

// showStep on a line that is not an answer, by its table.
std::optional<DrawnLine> drawStep(screen::Console& c, const StepEntry* step,
                                  const model::TermTable& line,
                                  std::span<const StepEntry> stepList) {
  if (!step) return std::nullopt;
  ICHIJI_CHECK(step >= stepList.data() && step < stepList.data() + stepList.size());
  if (step->practiceMultiplier) {
    const number::Decimal m = step->practiceMultiplier(line);
    if (m != 1) {
      if (std::optional<DrawnLine> drawn = showClearing(c, line, m)) {
        return drawn;
      }
    }
  }
  model::TermTable t = line;
  steps::StepWork work{.table = t, .multiple = steps::Multiple::kLeast};
  for (const StepEntry& s : stepList) {
    s.run(c, work);
    if (&s == step) break;
  }
  if (step->id == StepId::kSolve) return std::nullopt;
  if (step->id != StepId::kTotals) return DrawnLine{t, ""};
  // The totals' row as a line of two terms; with x alone it is the answer.
  if (work.totals.xTotal == 1) return std::nullopt;
  model::TermTable combined;
  combined.termCount = 2;
  combined.at(0) = {.coef = work.totals.xTotal, .isX = true, .side = Side::kLeft};
  combined.at(1) = {.coef = work.totals.numberTotal, .side = Side::kRight};
  return DrawnLine{combined, ""};
}

}  // namespace

const StepEntry* nextStep(const WorkLine& line, std::span<const StepEntry> stepList) {
  return nextStepOf(line.table(), stepList);
}

std::string whatHint(const StepEntry* step, const WorkLine& line) {
  if (const std::optional<Answer> answer = answerOf(line)) {
    return answer->finished() ? finishedHint(*answer) : "約分しましょう";
  }
  if (step && step->id == StepId::kDenominators && decimalsOnly(line.table())) {
    const number::Decimal m = clearingMultiplier(*step, line.table());
    return "両辺を " + number::exactText(number::toRational(m)) + " 倍して小数をなくしましょう";
  }
  return std::string(step ? step->whatHint : steps::stepEntry(StepId::kSolve).whatHint);
}

std::string howHint(const StepEntry* step, const WorkLine& line) {
  if (const std::optional<Answer> answer = answerOf(line)) {
    return answer->finished() ? finishedHint(*answer) : reduceHint(line);
  }
  switch (step ? step->id : StepId::kSolve) {
    case StepId::kBrackets:
      return bracketsHint(line);
    case StepId::kDenominators:
      return denominatorHint(*step, line);
    case StepId::kTranspose:
      return transposeHint(line);
    case StepId::kTotals:
      return "ｘの項どうし、数の項どうしをまとめます";
    case StepId::kSolve:
      return solveHint(line);
  }
  return std::string(step->whatHint);
}

std::optional<DrawnLine> showStep(screen::Console& c, const StepEntry* step, const WorkLine& line,
                                  std::span<const StepEntry> stepList) {
  if (const std::optional<Answer> answer = answerOf(line)) {
    if (!answer->finished()) showReduced(c, answer->value);
    return std::nullopt;
  }
  return drawStep(c, step, line.table(), stepList);
}

void showSolution(screen::Console& c, const WorkLine& line, std::span<const StepEntry> stepList) {
  if (answerOf(line)) {
    showStep(c, nullptr, line, stepList);
    return;
  }
  // Each step leaves less to do; the bound only guards against a step that would not.
  model::TermTable t = line.table();
  for (size_t i = 0; i < 4 * stepList.size(); ++i) {
    std::optional<DrawnLine> next = drawStep(c, nextStepOf(t, stepList), t, stepList);
    if (!next) return;
    t = next->table;
  }
}

}  // namespace practice
