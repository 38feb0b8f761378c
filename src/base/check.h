// Rules that callers must keep, checked where the build asks for it (ICHIJI_CHECKS, on in
// the sanitizer and fuzzing builds); elsewhere a check compiles to nothing.
#pragma once

namespace base {

#ifdef ICHIJI_CHECKS
inline constexpr bool kChecks = true;
#else
inline constexpr bool kChecks = false;
#endif

// Writes "ichiji: broken rule: `rule` (file:line)" on standard error and aborts.
[[noreturn]] void ruleBroken(const char* rule, const char* file, int line);

}  // namespace base

// Stops the program when `condition` is false, in a build with checks; the condition is
// compiled but never evaluated otherwise.
#define ICHIJI_CHECK(condition)                                             \
  do {                                                                      \
    if constexpr (::base::kChecks) {                                        \
      if (!(condition)) ::base::ruleBroken(#condition, __FILE__, __LINE__); \
    }                                                                       \
  } while (false)
