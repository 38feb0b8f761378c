// What the terminal's own description in the terminfo database says it can show.
#pragma once

namespace terminal {

// The number of colours terminfo gives for the terminal type `term`; 0 when terminfo does
// not know the type or gives it no colours.
int terminfoColours(const char* term);

}  // namespace terminal
