// Solution step: denominator.
#include "steps/steps.h"

namespace steps {

void denominatorStep(TutorState&) {}

}  // namespace steps
