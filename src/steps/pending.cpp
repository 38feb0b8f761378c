// Solution step: pending.
#include "steps/steps.h"

namespace steps {

void applyPending(TutorState&) {}

void reduceFraction(TutorState&) {}

}  // namespace steps
