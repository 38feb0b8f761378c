// The equation parser.
#include "tutor/parser.h"

namespace tutor {

void parseEquation(TutorState& s) { s.termCount = 0; }

}  // namespace tutor
