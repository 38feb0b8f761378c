// The equation parser: checks the typed line and breaks it into the term table.
#pragma once

#include "tutor/term_table.h"

namespace tutor {

// Scans s.scanText into rows 0..termCount-1 of the (cleared) table. On a rejected line
// writes its error line or lines and sets errorFlag to 1; on success writes nothing.
void parseEquation(TutorState& s);

}  // namespace tutor
