// Solution step: parenthesis.
#include "steps/steps.h"

namespace steps {

void parenthesisStep(TutorState&) {}

void showPendingForm(TutorState&) {}

}  // namespace steps
