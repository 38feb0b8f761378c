// The equation parser: checks the typed line and breaks it into the term table.
#pragma once

#include <optional>
#include <string_view>

#include "model/term_table.h"
#include "screen/console.h"

namespace tutor {

// Scans the typed `line` into a table of terms. Nothing when the line is
// rejected: its error line or lines have then been written on `c`; on success nothing
// is written.
std::optional<model::TermTable> parseEquation(screen::Console& c, std::string_view line);

}  // namespace tutor
