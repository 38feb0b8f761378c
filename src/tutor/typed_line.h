// What the tutor makes of a typed line before the parser sees it, for every host: a
// byte-order mark at the start of the input is dropped, an over-long line is refused,
// the forms of ASCII that input methods and copied text bring are folded, and the spaces
// between the parts of the equation are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/console.h"

namespace tutor {

// True when `line` holds nothing but printable ASCII other than the blank, as nearly every
// line does: nothing in it to fold or to drop. Eight bytes at a time.
bool isPlainAscii(std::string_view line);
// isPlainAscii() one byte at a time: its plain path, which it is held to.
bool isPlainAsciiEach(std::string_view line);

// Replaces in the UTF-8 `line` the full-width forms of ASCII (U+FF01..U+FF5E, as an input
// method types them) and the ideographic space by their ASCII characters, and the minus
// signs of Japanese keyboards and copied text (U+30FC, U+2212, U+2010, U+2013) by "-",
// and "×" and "÷" by "*" and "/"; every other byte stays as it is.
void foldTypedLine(std::string& line);

// Drops the spaces (screen::spaceAt) of `line`, except that spaces standing between two
// number characters (digits and ".") leave one blank, which the parser refuses.
void dropSpaces(std::string& line);

// Prompts and reads the next line through the console, folds it (foldTypedLine) and shows
// it. A UTF-8 byte-order mark that starts the input is not part of the line; a line of
// nothing else, or of nothing but spaces, is passed over; a line longer than
// screen::kMaxLineBytes is answered with "error 式が長すぎます" and the prompt comes again.
// The line is returned with its spaces dropped (dropSpaces), empty only when the typed line
// was; nothing at end of input.
std::optional<std::string> readEquationLine(screen::Console& c, const screen::CellRun& prompt);

}  // namespace tutor
