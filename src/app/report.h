// Messages on standard error, each a line of its own after "ichiji: ".
#pragma once

#include <string_view>

namespace app {

// What every message on standard error starts with.
constexpr std::string_view kReportPrefix = "ichiji: ";

// "ichiji: MESSAGE" and a newline on standard error.
void report(std::string_view message);

// "ichiji: WHAT: " and the system's text for `error` (an errno value).
void reportError(std::string_view what, int error);

}  // namespace app
