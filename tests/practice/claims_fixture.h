// The claim reader: a refusal of practice mode read back, each fact it states checked
// against the two lines exactly, by this reader's own parse of the typed lines and its
// own exact arithmetic. For the practice tests and the practice fuzz target alike (no
// test framework here).
#pragma once

#include <string>

namespace claims {

// The first claim of `message`, the refusal of `line` typed after `before` (both as typed,
// in the input syntax), that is not true; empty when every claim holds. A claim is a term
// named (a term of either line exactly as typed, or of the step: a bracket's factor, a
// denominator, the multiplier that clears them, the coefficient divided by), a result
// ("12-5 は 7", "(-3)×(-2) は +6", "3(ｘ+1) = 3ｘ+3"), each the exact value of what it
// states. A message of a form the reader does not know is reported too, and so are lines
// it cannot read. A "\n" in `message` is where a row ended: a space or nothing.
std::string falseClaim(const std::string& before, const std::string& line,
                       const std::string& message);

// Whether the reader knows the form of a typed line (the forms the tests type, with numbers
// of at most nine characters; not every form the parser takes).
bool readable(const std::string& line);

}  // namespace claims
