// Number texts and conversions of the console.
#include "console/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace console {

std::string decimalText(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  std::string text(value < 0 ? "-" : " ");
  char buffer[32];
  // A whole magnitude below 10^7 is written by %.7G as its plain digits; printf is slow
  // enough to matter for the many whole numbers of every solution.
  if (magnitude < 1e7 && magnitude == std::floor(magnitude)) {
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint32_t>(magnitude)).ptr;
    text.append(buffer, end);
    return text;
  }
  std::snprintf(buffer, sizeof buffer, "%.7G", magnitude);
  text += buffer;
  return text;
}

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
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (text[pos] != '0') leading = false;
    if (!leading) ++integerDigits;
    ++pos;
  }
  size_t end = pos;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    end = pos;
  }
  float value = 0;
  if (end > start && !(end == start + 1 && text[start] == '.')) {
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value,
                                           std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
      // Beyond single precision: too large when the whole part has as many digits as
      // the largest float (39), otherwise too small, which rounds to 0.
      value = integerDigits >= 39 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (ec != std::errc()) {
      value = 0;
    }
  }
  return negative ? -value : value;
}

bool wholeNumber(float value, int64_t& result) {
  if (!std::isfinite(value)) return false;
  const double rounded = std::round(static_cast<double>(value));
  // 2^63 is exactly representable; every float below it converts safely.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return false;
  result = static_cast<int64_t>(rounded);
  return true;
}

float integerPart(float value) { return std::floor(value); }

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
