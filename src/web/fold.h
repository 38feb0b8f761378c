// What the page does to a typed line before the tutor sees it.
#pragma once

#include <string>

namespace web {

// Replaces the full-width forms of ASCII (U+FF01..U+FF5E) and the ideographic space
// (U+3000) in the UTF-8 `line` by their ASCII characters, as a tablet's input method
// often types them; every other byte stays as it is.
void foldFullWidth(std::string& line);

}  // namespace web
