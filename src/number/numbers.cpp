// Number values and conversions of the console.
#include "number/numbers.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace number {

namespace {

// A float division rounds once, to single precision, which the conversion below needs.
static_assert(FLT_EVAL_METHOD == 0);

// The nearest float to the digits and point in [begin, end). strtof needs a terminated
// text; what it reads is only digits and one point, so it rounds to the nearest float,
// gives a subnormal as it is, 0 below the smallest and infinity above the largest float.
float strtofValue(const char* begin, const char* end) {
  const auto length = static_cast<size_t>(end - begin);
  char buffer[64];
  std::string longText;
  const char* terminated = buffer;
  if (length < sizeof buffer) {
    std::memcpy(buffer, begin, length);
    buffer[length] = '\0';
  } else {
    longText.assign(begin, length);
    terminated = longText.c_str();
  }
  return std::strtof(terminated, nullptr);
}

// The number whose digits and point start at `start`, read to the float nearest to it,
// however many digits it has; `negative` when a "-" stood before it. Out of line, so that
// the short numbers of readNumber do not set up its frame.
[[gnu::noinline]] NumberReading readAnyNumber(const char* start, const char* const end,
                                              bool negative) {
  const char* p = start;
  // The digits from the first nonzero one on, of both parts: the number is
  // mantissa / 10^fractionDigits while there are at most 18 of them.
  int64_t mantissa = 0;
  int significant = 0;
  int trailingZeros = 0;  // the zeros after the last nonzero digit
  const auto take = [&](char ch) {
    if (significant == 0 && ch == '0') return;
    if (++significant <= 18) mantissa = mantissa * 10 + (ch - '0');
    trailingZeros = ch == '0' ? trailingZeros + 1 : 0;
  };
  for (; p < end && *p >= '0' && *p <= '9'; ++p) take(*p);
  const char* const integerEnd = p;
  const int integerDigits = significant;
  const int64_t integer = mantissa;
  int fractionDigits = 0;
  bool fractionZero = true;
  if (p < end && *p == '.') {
    for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
      take(*p);
      ++fractionDigits;
      fractionZero = fractionZero && *p == '0';
    }
  }

  float value = 0;
  if (significant == 0) {
    value = 0;
  } else if (fractionDigits == 0 && significant <= 18) {
    value = static_cast<float>(mantissa);
  } else if (significant <= 7 && fractionDigits <= 10) {
    // Both operands are floats exactly, so the one rounding of the division gives the
    // nearest float to the number, as strtof would.
    value = static_cast<float>(mantissa) / kFloatPowersOfTen[fractionDigits];
  } else {
    value = strtofValue(start, p);
  }

  bool tooManyDigits = false;
  if (significant - trailingZeros > 7) {
    if (!fractionZero) {
      tooManyDigits = true;
    } else if (integerDigits <= 18) {
      // A whole number: held exactly when the float is that very number.
      tooManyDigits = static_cast<int64_t>(value) != integer;
    } else {
      char exact[64];
      std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
      tooManyDigits =
          std::string_view(exact) != std::string_view(integerEnd - integerDigits, integerDigits);
    }
  }
  return {negative ? -value : value, tooManyDigits};
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

NumberReading readNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char* const start = p;
  // A number of at most seven digits, nearly every one typed, is read in one loop: a float
  // holds its digits as a whole number exactly, and the one rounding of the division by
  // a power of ten gives the nearest float, as readAnyNumber does for it. The digits of a
  // longer number wrap around here unused.
  uint32_t digits = 0;
  for (; p < end && isDigit(*p); ++p) digits = digits * 10 + static_cast<uint32_t>(*p - '0');
  const std::ptrdiff_t integerDigits = p - start;
  std::ptrdiff_t fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* const point = p++;
    for (; p < end && isDigit(*p); ++p) digits = digits * 10 + static_cast<uint32_t>(*p - '0');
    fractionDigits = p - point - 1;
  }
  if (integerDigits + fractionDigits > 7) return readAnyNumber(start, end, negative);
  const float whole = static_cast<float>(digits);
  const float value = fractionDigits == 0 ? whole : whole / kFloatPowersOfTen[fractionDigits];
  return {negative ? -value : value, false};
}

float checked(float value) {
  if (!std::isfinite(value)) throw OverflowError();
  return value;
}

}  // namespace number
