// Solution step: solve.
#include "steps/steps.h"

namespace steps {

void solveStep(TutorState&) {}

}  // namespace steps
