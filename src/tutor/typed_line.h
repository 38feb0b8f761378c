// What the tutor makes of a typed line before the parser sees it, for every host: a
// byte-order mark at the start of the input is dropped, an over-long line is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/console.h"

namespace tutor {

// Prompts and reads the next line through the console and shows it as typed. A UTF-8
// byte-order mark that starts the input is not part of the line (a line of nothing else
// is passed over); a line longer than screen::kMaxLineBytes is answered with
// "error 式が長すぎます" and the prompt comes again. Nothing at end of input.
std::optional<std::string> readEquationLine(screen::Console& c, const screen::CellRun& prompt);

}  // namespace tutor
