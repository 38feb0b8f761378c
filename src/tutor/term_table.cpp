// The term table's operations that are not inline.
#include "tutor/term_table.h"

namespace tutor {

void clearTermTable(TutorState& s) { s.table.clear(); }

}  // namespace tutor
