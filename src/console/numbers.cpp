// Number values and conversions of the console.
#include "console/numbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace console {

float textValue(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const size_t start = pos;
  size_t integerDigits = 0;
  bool leading = true;
  uint64_t whole = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (text[pos] != '0') leading = false;
    if (!leading) ++integerDigits;
    whole = whole * 10 + static_cast<uint64_t>(text[pos] - '0');
    ++pos;
  }
  // Up to 18 digits and no point: the whole number converts to the nearest float at once.
  if (pos > start && integerDigits <= 18 && (pos == text.size() || text[pos] != '.')) {
    const auto value = static_cast<float>(whole);
    return negative ? -value : value;
  }
  size_t end = pos;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    end = pos;
  }
  float value = 0;
  if (end > start && !(end == start + 1 && text[start] == '.')) {
    // strtof needs a terminated text; what it reads is only digits and one point, so it
    // rounds to the nearest float, gives a subnormal as it is, 0 below the smallest and
    // infinity above the largest float.
    const size_t length = end - start;
    char buffer[64];
    std::string longText;
    const char* terminated = buffer;
    if (length < sizeof buffer) {
      std::memcpy(buffer, text.data() + start, length);
      buffer[length] = '\0';
    } else {
      longText.assign(text.data() + start, length);
      terminated = longText.c_str();
    }
    value = std::strtof(terminated, nullptr);
  }
  return negative ? -value : value;
}

bool wholeNumber(float value, int64_t& result) {
  const double d = value;
  // Below 2^62 a half added to a float's value rounds only where the result stays the same.
  if (d > -0x1p62 && d < 0x1p62) {
    result = d >= 0 ? static_cast<int64_t>(d + 0.5) : -static_cast<int64_t>(-d + 0.5);
    return true;
  }
  // From 2^62 on a float is whole, and one in [-2^63, 2^63) converts exactly; a NaN and the
  // infinities fail the comparison.
  if (!(d >= -0x1p63 && d < 0x1p63)) return false;
  result = static_cast<int64_t>(d);
  return true;
}

int sign(float value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

float checked(float value) {
  if (!std::isfinite(value)) throw OverflowError();
  return value;
}

int64_t remainder(int64_t a, int64_t b) {
  if (b == 0) throw ZeroDivisorError();
  if (b == -1) return 0;  // INT64_MIN % -1 overflows
  return a % b;
}

}  // namespace console
