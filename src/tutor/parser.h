// The equation parser: checks the typed line and breaks it into the term table.
#pragma once

#include <optional>
#include <string_view>

#include "model/term_table.h"
#include "screen/console.h"

namespace tutor {

// Scans the typed `line` into a table of terms. Nothing when the line is
// rejected: its error line or lines have then been written on `c`; on success nothing
// is written. `line` is read as readEquationLine() gives it, folded and with its spaces
// dropped: a blank left between number characters is refused as a space inside a
// number, and one anywhere else as a character that has no place in an equation.
std::optional<model::TermTable> parseEquation(screen::Console& c, std::string_view line);

}  // namespace tutor
