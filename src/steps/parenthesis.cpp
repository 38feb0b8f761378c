// The parenthesis step, and the pending form that it shares with the denominator step:
// every term with its pending multiplier and group divisor in red.
#include "render/term_row.h"
#include "steps/step_table.h"
#include "steps/steps.h"

namespace steps {

using screen::operator""_cells;

using screen::NORMAL_COLOUR;

namespace {

// parenthesisActs, inlined into the step.
[[gnu::always_inline]] inline bool grouped(const TermTable& t) {
  bool grouped = false;
  // A product typed as such (3*2) is carried out with the groups.
  for (const model::Term& term : t.terms()) {
    if (term.groupPos != 0 || term.hasFactor()) grouped = true;
  }
  return grouped;
}

}  // namespace

bool parenthesisActs(const TermTable& t) { return grouped(t); }

void parenthesisStep(Console& c, TermTable& t) {
  if (!grouped(t)) return;
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  c.write("分配法則で"_cells);
  c.tabTo(render::kTermColumn);
  showPendingForm(c, t, PendingMode::kParentheses);
}

void showPendingForm(Console& c, TermTable& t, PendingMode mode) {
  render::TermRow row(c);
  for (const model::Term& term : t.terms()) {
    row.write(term, {.showFactor = term.hasFactor(), .showGroupDen = term.groupDen != 0});
  }
  // The row below holds the denominators; the next one stays free for the numerators
  // of the result row.
  c.endLine();
  c.endLine();
  c.setColour(NORMAL_COLOUR);
  c.endLine();
  if (mode == PendingMode::kParentheses) {
    c.write(kParenthesisHeading);
  } else {
    c.write(kDenominatorHeading);
  }
  c.tabTo(render::kTermColumn);
  applyPending(c, t, mode);
}

}  // namespace steps
