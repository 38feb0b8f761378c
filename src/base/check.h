// Rules that callers must keep, checked where the build asks for it (ICHIJI_CHECKS, on in
// the sanitizer and fuzzing builds); elsewhere a check compiles to nothing. The few rules
// whose breaking would reach memory outside an object on a path the compiler cannot see
// through are checked in every build.
#pragma once

namespace base {

#ifdef ICHIJI_CHECKS
inline constexpr bool kChecks = true;
#else
inline constexpr bool kChecks = false;
#endif

// Writes "ichiji: broken rule: `rule` (file:line)" on standard error and aborts. Cold and
// out of line: a check on a hot path costs its compare and a branch not taken.
[[noreturn, gnu::cold, gnu::noinline]] void ruleBroken(const char* rule, const char* file,
                                                       int line);

}  // namespace base

// Stops the program when `condition` is false, in a build with checks; the condition is
// compiled but never evaluated otherwise.
#define ICHIJI_CHECK(condition)                                             \
  do {                                                                      \
    if constexpr (::base::kChecks) {                                        \
      if (!(condition)) ::base::ruleBroken(#condition, __FILE__, __LINE__); \
    }                                                                       \
  } while (false)

// Stops the program when `condition` is false, in every build.
#define ICHIJI_CHECK_ALWAYS(condition)                    \
  do {                                                    \
    if (!(condition)) [[unlikely]]                        \
      ::base::ruleBroken(#condition, __FILE__, __LINE__); \
  } while (false)
