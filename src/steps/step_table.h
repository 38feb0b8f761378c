// The table of the solution steps in their order: for each its id, the title it writes,
// practice mode's name and first hint for it, whether it has anything to do, and the step
// itself. The tutor runs them in this order; practice hints the first that acts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/cell_text.h"
#include "steps/steps.h"

namespace steps {

enum class StepId : uint8_t { kBrackets, kDenominators, kTranspose, kTotals, kSolve };

// What the steps pass along as they run: the table they rewrite, the side totals that
// the totals step works out for the solve step, and the rule of the denominator step's
// multiplier.
struct StepWork {
  TermTable& table;
  Totals totals{};
  Multiple multiple = Multiple::kCommon;
};

// One step. Plain pointers to functions, so that the table is a constant and a loop over
// it calls each step directly.
struct StepEntry {
  StepId id;
  // The title of the row the step leaves, as it is written there (its indent included,
  // the number after it, if any, not).
  screen::CellRun heading;
  // Practice mode's name for a line that did this step ("〇 " and it).
  std::string_view name;
  // Practice mode's first hint when this step is next.
  std::string_view whatHint;
  // Whether the step has anything to do on `t`; when not, run shows nothing and leaves
  // the table as it is. It throws number::OverflowError on a number beyond what the steps
  // hold only where run (or that of a step before it) would.
  bool (*acts)(const TermTable& t);
  // The step on work.table (the solve step on work.totals), shown on `c`; it may throw
  // number::OverflowError for a number beyond what the steps hold.
  void (*run)(Console& c, StepWork& work);
  // Practice mode's order: the steps of rank 0 are hinted before the others, each rank in
  // the table's order (textbooks clear denominators before the brackets above them).
  uint8_t practiceRank = 1;
  // Practice mode's own multiplier of both sides for this step, when it takes one: the
  // step then acts in practice where it is not 1, and practice draws it itself. nullptr:
  // practice hints and shows the step as the tutor takes it.
  Decimal (*practiceMultiplier)(const TermTable& t) = nullptr;
};

using screen::operator""_cells;

// The titles: references to the literals' own cells, as "..."_cells gives them, so that a
// step writes them as it writes any literal.
inline constexpr const auto& kParenthesisHeading = "　かっこをはずす"_cells;
inline constexpr const auto& kDenominatorHeading = "  分母をはらう"_cells;
inline constexpr const auto& kTransposeHeading = "数字の項を右辺に移項する"_cells;
inline constexpr const auto& kTotalsHeading = "左辺、右辺をそれぞれ計算する"_cells;
inline constexpr const auto& kSolveHeading = "両辺をｘの係数"_cells;
// The answer's label, and the verdicts of a zero coefficient.
inline constexpr const auto& kAnswerLabel = "ｘ = "_cells;
inline constexpr const auto& kNoSolutionVerdict = "不能"_cells;
inline constexpr const auto& kEveryXVerdict = "不定"_cells;

inline void runParenthesis(Console& c, StepWork& w) { parenthesisStep(c, w.table); }
inline void runDenominator(Console& c, StepWork& w) { denominatorStep(c, w.table, w.multiple); }
inline void runTranspose(Console& c, StepWork& w) { transposeStep(c, w.table); }
inline void runTotals(Console& c, StepWork& w) { w.totals = totalsStep(c, w.table); }
inline void runSolve(Console& c, StepWork& w) { solveStep(c, w.totals); }

// The five steps, in the order the tutor runs them.
inline constexpr std::array<StepEntry, 5> kSteps = {{
    {StepId::kBrackets, kParenthesisHeading, "かっこをはずす", "かっこをはずしましょう",
     parenthesisActs, runParenthesis},
    {StepId::kDenominators, kDenominatorHeading, "分母をはらう", "分母をはらいましょう",
     denominatorActs, runDenominator, 0, practiceMultiplier},
    {StepId::kTranspose, kTransposeHeading, "移項", "移項しましょう", transposeActs, runTranspose},
    {StepId::kTotals, kTotalsHeading, "計算", "両辺をそれぞれ計算しましょう", totalsActs,
     runTotals},
    {StepId::kSolve, kSolveHeading, "割る", "両辺をｘの係数で割りましょう", solveActs, runSolve},
}};

// The entry of `id` in kSteps.
constexpr const StepEntry& stepEntry(StepId id) { return kSteps[static_cast<size_t>(id)]; }

static_assert(
    [] {
      for (size_t i = 0; i < kSteps.size(); ++i) {
        if (kSteps[i].id != static_cast<StepId>(i)) return false;
      }
      return true;
    }(),
    "kSteps lists the steps in the order of StepId, so that stepEntry finds each");

}  // namespace steps
