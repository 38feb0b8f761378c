// Solution step: transpose.
#include "steps/steps.h"

namespace steps {

void transposeStep(TutorState&) {}

}  // namespace steps
