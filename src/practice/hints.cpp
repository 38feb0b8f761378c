// Hints from the tutor's own steps: which one comes next, what it does with this line's
// numbers, and the step itself.
#include "practice/hints.h"

#include "number/fraction_text.h"
#include "practice/term_text.h"
#include "screen/row_writer.h"
#include "steps/steps.h"

namespace practice {

namespace {

// A console that shows nothing and reads nothing: the steps run on it to tell which of
// them acts.
class Discard : public screen::RowWriter, public screen::NoLines {
 public:
  void clearScreen() override {}
  void writeRow(const screen::Row&) override {}
  void flush() override {}
};

// Runs `step` on `t` and `c`; false when it had nothing to do. The totals and the solve
// step come together, as the solve step works on the totals.
bool runStep(screen::Console& c, NextStep step, model::TermTable& t, steps::Totals& totals) {
  const int row = c.cursorRow();
  const int column = c.cursorColumn();
  const bool atBottom = row == screen::kRows - 1;
  switch (step) {
    case NextStep::kBrackets:
      steps::parenthesisStep(c, t);
      break;
    case NextStep::kDenominators:
      steps::denominatorStep(c, t);
      break;
    case NextStep::kTranspose:
      steps::transposeStep(c, t);
      break;
    case NextStep::kTotals:
      totals = steps::totalsStep(c, t);
      break;
    case NextStep::kSolve:
      totals = steps::totalsStep(c, t);
      if (c.cursorRow() != row || c.cursorColumn() != column) return false;
      steps::solveStep(c, totals);
      break;
    case NextStep::kNone:
      return false;
  }
  // Every step that acts ends at least one line.
  return atBottom || c.cursorRow() != row || c.cursorColumn() != column;
}

}  // namespace

NextStep nextStep(const WorkLine& line) {
  for (const NextStep step : {NextStep::kBrackets, NextStep::kDenominators, NextStep::kTranspose,
                              NextStep::kTotals, NextStep::kSolve}) {
    Discard discard;
    screen::Console scratch(discard, discard);
    model::TermTable t = line.table();
    steps::Totals totals{};
    if (runStep(scratch, step, t, totals)) return step;
  }
  return NextStep::kNone;
}

std::string whatHint(NextStep step) {
  switch (step) {
    case NextStep::kBrackets:
      return "かっこをはずしましょう";
    case NextStep::kDenominators:
      return "分母をはらいましょう";
    case NextStep::kTranspose:
      return "移項しましょう";
    case NextStep::kTotals:
      return "両辺をそれぞれ計算しましょう";
    case NextStep::kSolve:
    case NextStep::kNone:
      break;
  }
  return "両辺をｘの係数で割りましょう";
}

std::string howHint(NextStep step, const WorkLine& line) {
  switch (step) {
    case NextStep::kBrackets: {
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
    case NextStep::kDenominators: {
      // The multiplier, as the step finds it: what it makes of the first term other than 0.
      Discard discard;
      screen::Console scratch(discard, discard);
      model::TermTable t = line.table();
      steps::denominatorStep(scratch, t);
      const WorkLine after(t);
      for (size_t i = 0; i < line.terms().size(); ++i) {
        if (line.terms()[i].value.isZero()) continue;
        return "両辺に " + number::exactText(after.terms()[i].value / line.terms()[i].value) +
               " をかけます";
      }
      return "両辺に分母の公倍数をかけます";
    }
    case NextStep::kTranspose: {
      std::string text;
      for (const LineTerm& t : line.terms()) {
        if (t.isX != (t.side == Side::kRight)) continue;
        if (!text.empty()) text += "、";
        text += valueTerm(t.value, t.isX, true) + (t.isX ? " を左辺に" : " を右辺に");
      }
      return text + "移項します";
    }
    case NextStep::kTotals:
      return "ｘの項どうし、数の項どうしをまとめます";
    case NextStep::kSolve:
    case NextStep::kNone:
      break;
  }
  const Rational a = line.form()[Side::kLeft].x - line.form()[Side::kRight].x;
  if (a.isZero()) return "ｘの係数が 0 なので、不能 か 不定 です";
  return "両辺を " + number::exactText(a) + " で割ります";
}

std::optional<model::TermTable> showStep(screen::Console& c, NextStep step,
                                         const model::TermTable& line) {
  model::TermTable t = line;
  steps::Totals totals{};
  runStep(c, step, t, totals);
  if (step == NextStep::kSolve || step == NextStep::kNone) return std::nullopt;
  if (step != NextStep::kTotals) return t;
  // The totals' row as a line of two terms; with x alone it is the answer.
  if (totals.xTotal == 1) return std::nullopt;
  model::TermTable combined;
  combined.termCount = 2;
  combined.at(0) = {.coef = totals.xTotal, .isX = true, .side = Side::kLeft};
  combined.at(1) = {.coef = totals.numberTotal, .side = Side::kRight};
  return combined;
}

}  // namespace practice
