// Operands read as the decimals their texts show, operations in double rounded to single,
// and exact tests on those decimals without floating point.
#include "steps/arithmetic.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "number/number_text.h"
#include "number/numbers.h"

namespace steps {

namespace {

constexpr uint64_t kSevenDigitLimit = 10000000;

using number::isWhole;

// std::from_chars of a float or double in the general format; where the standard library
// has none for floating point (the web build's), the C library reads the same texts.
template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
#ifdef __cpp_lib_to_chars
  return std::from_chars(first, last, value, std::chars_format::general);
#else
  char text[64];
  const size_t size = std::min(static_cast<size_t>(last - first), sizeof text - 1);
  std::memcpy(text, first, size);
  text[size] = '\0';
  char* end = nullptr;
  errno = 0;
  const T read = sizeof(T) == sizeof(float) ? std::strtof(text, &end) : std::strtod(text, &end);
  if (end == text) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + (end - text), std::errc::result_out_of_range};
  value = read;
  return {first + (end - text), std::errc()};
#endif
}

// Moves the factors 2 and 5 of the mantissa into the exponents.
ExactDecimal normalised(ExactDecimal e) {
  if (e.mantissa == 0) return ExactDecimal{};
  const int twos = std::countr_zero(e.mantissa);
  e.mantissa >>= twos;
  e.twos += twos;
  while (e.mantissa % 5 == 0) e.mantissa /= 5, ++e.fives;
  return e;
}

// The decimal the number text of |v| shows: at most seven digits, so the mantissa fits,
// and a power of ten.
ExactDecimal textDecimal(float v) {
  const number::ShownDecimal shown = number::shownDecimal(std::fabs(v));
  ExactDecimal e;
  e.mantissa = shown.digits;
  e.twos = shown.exponent;
  e.fives = shown.exponent;
  return e;
}

// The exact binary value: a 24-bit integer times a power of two.
ExactDecimal binaryDecimal(float magnitude) {
  const uint32_t bits = number::floatBits(magnitude);
  const int biased = static_cast<int>(bits >> 23);
  ExactDecimal e;
  // A subnormal has no implicit leading bit and the exponent of the smallest normal.
  e.mantissa = biased == 0 ? (bits & 0x7FFFFF) : ((bits & 0x7FFFFF) | 0x800000);
  e.twos = (biased == 0 ? 1 : biased) - 150;
  return e;
}

// Powers of ten that a double holds exactly, beside number::kFloatPowersOfTen.
constexpr double kDoublePowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// A text's digits and power of ten (as textDecimal gives them) for which one division or
// multiplication of exact operands gives the float and the double the text reads as.
bool readsInOneOperation(const ExactDecimal& e) {
  return e.mantissa < (uint64_t{1} << 24) && e.twos >= -10 && e.twos <= 10;
}

// The float or double nearest to the decimal e (from textDecimal): as reading the text gives it.
template <class T>
T decimalValue(const ExactDecimal& e) {
  if (readsInOneOperation(e)) {
    // Both operands are exact, so the one rounding of the operation is the rounding of
    // the decimal itself.
    const auto digits = static_cast<T>(e.mantissa);
    if constexpr (sizeof(T) == sizeof(float)) {
      return e.twos < 0 ? digits / number::kFloatPowersOfTen[-e.twos]
                        : digits * number::kFloatPowersOfTen[e.twos];
    } else {
      return e.twos < 0 ? digits / kDoublePowers[-e.twos] : digits * kDoublePowers[e.twos];
    }
  }
  // The same decimal as digits and an exponent, "1234567e-11" for 1.234567E-05.
  char text[48];
  const int size = std::snprintf(text, sizeof text, "%llue%d",
                                 static_cast<unsigned long long>(e.mantissa), e.twos);
  T value = 0;
  if (readNumber(text, text + size, value).ec != std::errc()) {
    return std::numeric_limits<T>::quiet_NaN();
  }
  return value;
}

// The decimal the text of a value that is not whole shows, when that reads back as the
// value itself; otherwise nothing.
std::optional<ExactDecimal> readBackDecimal(float v) {
  const ExactDecimal e = textDecimal(v);
  if (decimalValue<float>(e) != std::fabs(v)) return std::nullopt;
  return e;
}

}  // namespace

double decimalOperand(float v) {
  const std::optional<ExactDecimal> e = readBackDecimal(v);
  if (!e) return v;
  const auto d = decimalValue<double>(*e);
  return v < 0 ? -d : d;
}

ExactDecimal exactDecimal(float v) {
  if (!std::isfinite(v)) throw number::OverflowError();
  if (v == 0) return ExactDecimal{};
  ExactDecimal e;
  if (!isWhole(v)) {
    if (const std::optional<ExactDecimal> shown = readBackDecimal(v)) e = *shown;
  }
  if (e.mantissa == 0) e = binaryDecimal(std::fabs(v));
  e.negative = v < 0;
  return normalised(e);
}

bool quotientHasPlaces(float num, float den, int places) {
  // Whole values that fit 64 bits are their own exact decimals: for places 0, one
  // remainder instead of taking both apart into factors.
  int64_t wholeNum = 0;
  int64_t wholeDen = 0;
  if (places == 0 && wholeInteger(num, wholeNum) && wholeInteger(den, wholeDen)) {
    return wholeDen != 0 && number::remainder(wholeNum, wholeDen) == 0;
  }
  const ExactDecimal n = exactDecimal(num);
  const ExactDecimal d = exactDecimal(den);
  if (d.mantissa == 0) return false;
  if (n.mantissa == 0) return true;
  // Both mantissas are prime to 10, so no power of ten can make up for a remainder.
  if (n.mantissa % d.mantissa != 0) return false;
  return n.twos - d.twos + places >= 0 && n.fives - d.fives + places >= 0;
}

std::optional<float> shortDecimalQuotient(float num, float den) {
  const ExactDecimal n = exactDecimal(num);
  const ExactDecimal d = exactDecimal(den);
  if (d.mantissa == 0 || n.mantissa % d.mantissa != 0) return std::nullopt;
  if (n.mantissa == 0) return 0.0f;
  // quotient = k * 2^twos * 5^fives = digits * 10^power, and digits has no trailing zero.
  uint64_t digits = n.mantissa / d.mantissa;
  const int twos = n.twos - d.twos;
  const int fives = n.fives - d.fives;
  const int power = std::min(twos, fives);
  const uint64_t factor = twos > fives ? 2 : 5;
  for (int i = power; i < std::max(twos, fives) && digits < kSevenDigitLimit; ++i) {
    digits *= factor;
  }
  if (digits >= kSevenDigitLimit) return std::nullopt;
  char text[48];
  const int size =
      std::snprintf(text, sizeof text, "%s%llue%d", n.negative != d.negative ? "-" : "",
                    static_cast<unsigned long long>(digits), power);
  float value = 0;
  const auto [ptr, ec] = readNumber(text, text + size, value);
  if (ec != std::errc() || !std::isfinite(value) || (value == 0 && digits != 0)) {
    return std::nullopt;
  }
  return value;
}

void scaleToWhole(float& a, float& b) {
  constexpr float kScaleStep = 10;
  // Every float from 2^23 on is whole, so the loop ends, at the latest in an overflow.
  while (!isWhole(a) || !isWhole(b)) {
    a = multiply(a, kScaleStep);
    b = multiply(b, kScaleStep);
  }
}

}  // namespace steps
