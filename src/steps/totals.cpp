// Solution step: totals.
#include "steps/steps.h"

namespace steps {

void totalsStep(TutorState&) {}

}  // namespace steps
