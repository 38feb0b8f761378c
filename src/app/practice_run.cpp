// The draw of practice's problems, and the seed of a run that names none.
#include "app/practice_run.h"

#include <unistd.h>

#include <ctime>
#include <exception>
#include <random>

#include "practice/session.h"
#include "problems/problems.h"
#include "sheet/sheet.h"

namespace app {

int runPractice(screen::Console& console, const PracticeSetup& setup) {
  problems::Draw draw(static_cast<uint64_t>(setup.seed));
  practice::PracticeOptions options;
  options.blankLineEnds = setup.blankLineEnds;
  options.observer = setup.observer;
  options.nextProblem = [&draw, &setup] {
    std::string problem = problems::makeProblem(draw, setup.level());
    return setup.given ? setup.given(std::move(problem)) : problem;
  };
  return practice::runPractice(console, options);
}

int64_t chosenSeed() {
  uint64_t bits =
      static_cast<uint64_t>(std::time(nullptr)) ^ (static_cast<uint64_t>(getpid()) << 20);
  try {
    bits ^= std::random_device{}();
  } catch (const std::exception&) {
    // the time and the process id alone
  }
  return static_cast<int64_t>(bits % (static_cast<uint64_t>(sheet::kMaxSeed) + 1));
}

}  // namespace app
