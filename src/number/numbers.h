// The arithmetic error of the number layer, which the tutor recovers from.
#pragma once

#include <stdexcept>

namespace number {

// An error of the console library: raised instead of stopping the program, so the
// caller can recover from it.
class ConsoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A result that does not fit, or that has more digits than the tutor shows.
class OverflowError : public ConsoleError {
 public:
  OverflowError() : ConsoleError("arithmetic overflow") {}
};

}  // namespace number
