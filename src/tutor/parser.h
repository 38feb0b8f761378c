// The equation parser: checks the typed line and breaks it into the term table.
#pragma once

#include <optional>
#include <string_view>

#include "model/term_table.h"
#include "screen/console.h"

namespace tutor {

// What a typed line is to be: an equation to solve, which needs an x term, or a line of
// working towards one, which may have none (0=2).
enum class LineKind { kEquation, kWorking };

// Scans `line` (with a closing "+") into a table of terms. Nothing when the line is
// rejected: its error line or lines have then been written on `c`; on success nothing
// is written.
std::optional<model::TermTable> parseEquation(screen::Console& c, std::string_view line,
                                              LineKind kind = LineKind::kEquation);

}  // namespace tutor
