// The text of a number on the console: the sign position and the digits that printf's
// "%.7G" gives, written without a library call for the forms the tutor shows most.
#pragma once

#include <string>

namespace console {

// One sign position (" " or "-"), then the magnitude as printf "%.7G" writes it.
std::string decimalText(float value);
// The longest decimalText, in bytes ("-1.234567E+38", "-0.0001234567", "-NAN").
constexpr int kDecimalTextMax = 16;
// Writes decimalText(value) at `out` (room for kDecimalTextMax bytes); returns the end.
char* writeDecimalText(float value, char* out);

}  // namespace console
