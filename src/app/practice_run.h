// Practice mode as every host sets it up: its problems drawn from a seed, so that the same
// seed gives the same problems on the terminal and on the page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "practice/observer.h"
#include "screen/console.h"

namespace app {

struct PracticeSetup {
  int64_t seed = 0;           // 0..sheet::kMaxSeed
  bool blankLineEnds = true;  // as practice::PracticeOptions has it
  // The level of the next problem, asked at each "?".
  std::function<int()> level;
  // Given each problem drawn, the problem to practise (a host's kept one); when not set,
  // the problem drawn. Every problem is drawn either way, so that the ones after it come
  // as they came before.
  std::function<std::string(std::string)> given;
  // Told of what happens in the run (the practice record); nullptr for none.
  practice::SessionObserver* observer = nullptr;
};

// Runs practice on `console`; the exit status.
int runPractice(screen::Console& console, const PracticeSetup& setup);

// A seed for a run that was given none: a new set of problems every time.
int64_t chosenSeed();

}  // namespace app
