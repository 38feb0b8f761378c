// The tutor's rows on the sheet's fixed grid, each character in a box of its own, and the
// marks of what a step changed: red and underlined, so that they hold in black and white.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "screen/row.h"

namespace sheet {

// `text` with HTML's special characters written as entities.
void appendEscaped(std::string& out, std::string_view text);

// The rows as one grid: a box per character ("w" wide, "r" red, "u" underlined), one per
// run of blanks ("b", "u" where an underline runs through it). The tutor's red characters
// are underlined, except the dashes: a red bar's digits above and below it are underlined
// instead, and a red minus is underlined with the term after it (below a stacked fraction,
// on its denominators' row), so that no dash stands alone on an underline (it would read
// as "=").
void appendGrid(std::string& out, std::span<const screen::Row> rows);

}  // namespace sheet
