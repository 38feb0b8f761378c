// Number texts: whole numbers, one decimal place and the plain seven-digit form from the
// float's bits in 64-bit arithmetic, every other magnitude from its exact value in a wider number.
#include "number/number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "number/numbers.h"

namespace number {

namespace {

constexpr uint64_t kPow10[] = {1,       10,       100,       1000,       10000,       100000,
                               1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000};

// The number of decimal digits of `n`, 0 for 0.
int digitCount(uint32_t n) {
  // 1233 / 2^12 is just above log10(2): the guess is the count or one below it.
  const int guess = (std::bit_width(n) * 1233) >> 12;
  return guess + (n >= kPow10[guess]);
}

// The decimal digits of `whole` (below 10^8) at `out`; returns the end.
char* writeWhole(uint32_t whole, char* out) {
  if (whole < 10000) return writeSmallWhole(whole, out);
  out = writeSmallWhole(whole / 10000, out);
  storeBytes(fourDigits(whole % 10000) | 0x30303030, out);
  return out + 4;
}

// round(magnitude * 10), ties to even, when "%.7G" writes the magnitude (0.1 <= magnitude <
// 10^6) with at most one decimal place, as most fractions the tutor shows have; 0 when it
// writes more places.
// Inlined into both of its callers: it is their whole work for most fractions.
[[gnu::always_inline]] inline uint64_t shownTenths(float magnitude) {
  // magnitude = mantissa / 2^shift, shift 4..27 here.
  const uint32_t bits = floatBits(magnitude);
  const int shift = 150 - static_cast<int>(bits >> 23);
  const uint64_t tenfold = uint64_t{(bits & 0x7FFFFF) | 0x800000} * 10;
  // tenths = magnitude * 10 rounded to nearest, ties to even; off = the rest, |off| <= half.
  const uint64_t half = uint64_t{1} << (shift - 1);
  const uint64_t tenths = (tenfold + half - 1 + ((tenfold >> shift) & 1)) >> shift;
  const int64_t off = static_cast<int64_t>(tenfold - (tenths << shift));
  const auto distance = static_cast<uint64_t>(off < 0 ? -off : off);
  // With E the decimal exponent (magnitude in [10^E, 10^(E+1)), so floor(magnitude * 10) has
  // E + 2 digits), the seven digits are round(magnitude * 10^(6-E)): tenths followed by 5-E
  // zeros when magnitude * 10^(6-E) lies within a half of that. For E = 5 it always does.
  const uint64_t zeros = kPow10[7 - digitCount(static_cast<uint32_t>(tenfold >> shift))];
  if (2 * distance * zeros > uint64_t{1} << shift) return 0;
  return tenths;
}

// The magnitude (0.1 <= magnitude < 10^6) as "%.7G" writes it when that text has at most one
// decimal place; returns the end, or nullptr when the text has more places.
char* oneDecimalPlace(float magnitude, char* out) {
  const uint64_t tenths = shownTenths(magnitude);
  if (tenths == 0) return nullptr;
  // Tenths that rounded up to 10^(E+2) give the whole 10^(E+1), as printf's next exponent does.
  const auto whole = static_cast<uint32_t>(tenths / 10);
  char* p = writeWhole(whole, out);
  if (const auto tenth = static_cast<uint32_t>(tenths) - whole * 10; tenth != 0) {
    *p++ = '.';
    *p++ = static_cast<char>('0' + tenth);
  }
  return p;
}

// The seven digits of `digits` (10^6 <= digits < 10^7) as characters.
void sevenDigits(uint64_t digits, char* text) {
  for (int i = 6; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
}

// Seven digits whose first stands at the decimal `exponent` (-4..6) in the plain form:
// without the # flag, trailing zeros of the fraction and a bare point are dropped.
char* plainForm(const char* text, int exponent, char* out) {
  int last = 6;
  while (last > exponent && last > 0 && text[last] == '0') --last;
  char* p = out;
  if (exponent < 0) {
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > exponent; --i) *p++ = '0';
    for (int i = 0; i <= last; ++i) *p++ = text[i];
  } else {
    for (int i = 0; i <= exponent; ++i) *p++ = text[i];
    if (last > exponent) {
      *p++ = '.';
      for (int i = exponent + 1; i <= last; ++i) *p++ = text[i];
    }
  }
  return p;
}

// The magnitude as "%.7G" writes it when that is the plain form (no exponent): its seven
// significant digits, rounded to nearest with ties to even like printf, from the exact
// binary value. Returns the end of the text, or nullptr for the exponent form (below 10^-4,
// from 10^7 on) and for magnitudes outside what is handled here.
char* plainSevenDigits(float magnitude, char* out) {
  // Below 2^-14 the value is under 10^-4; from 2^24 on it is at least 10^7.
  if (!(magnitude >= 0x1p-14f && magnitude < 0x1p24f)) return nullptr;
  // A normal float: magnitude = mantissa / 2^shift with 24 significant bits.
  const auto bits = floatBits(magnitude);
  const int binaryExponent = static_cast<int>(bits >> 23) - 126;  // magnitude in [2^(e-1), 2^e)
  const uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000;
  const int shift = 24 - binaryExponent;  // 0..37
  // Decimal exponent: floor((e - 1) * log10(2)), set right by the digit count below.
  int exponent = ((binaryExponent - 1) * 78913) >> 18;
  uint64_t digits = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int decimals = 6 - exponent;  // digits kept after the point
    if (decimals < 0 || decimals > 11) return nullptr;
    const uint64_t scaled = mantissa * kPow10[decimals];
    digits = scaled >> shift;
    if (shift > 0) {
      const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
      const uint64_t half = uint64_t{1} << (shift - 1);
      if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    }
    if (digits >= kPow10[7]) {
      if (digits == kPow10[7] && (scaled >> shift) == kPow10[7] - 1) {
        // Rounded up to the next power of ten: one digit more before the point.
        digits = kPow10[6];
        ++exponent;
        break;
      }
      ++exponent;
    } else if (digits < kPow10[6]) {
      --exponent;
    } else {
      break;
    }
  }
  if (digits < kPow10[6] || digits >= kPow10[7]) return nullptr;
  if (exponent < -4 || exponent >= 7) return nullptr;
  char text[7];
  sevenDigits(digits, text);
  return plainForm(text, exponent, out);
}

// A whole number of up to 256 bits, as much of one as the seven digits of a float need:
// its mantissa times a power of two or of ten.
class Wide {
 public:
  explicit Wide(uint32_t value) { limbs_[0] = value; }

  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      carry += uint64_t{limb} * factor;
      limb = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
  }
  void shiftLeft(int bits) {
    for (; bits >= 32; bits -= 32) {
      for (int i = kLimbs - 1; i > 0; --i) limbs_[i] = limbs_[i - 1];
      limbs_[0] = 0;
    }
    if (bits == 0) return;
    for (int i = kLimbs - 1; i > 0; --i) {
      limbs_[i] = limbs_[i] << bits | limbs_[i - 1] >> (32 - bits);
    }
    limbs_[0] <<= bits;
  }
  // Divides by `divisor` (below 2^32) and returns the remainder.
  uint32_t divide(uint32_t divisor) {
    uint64_t rest = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      rest = rest << 32 | limbs_[i];
      limbs_[i] = static_cast<uint32_t>(rest / divisor);
      rest %= divisor;
    }
    return static_cast<uint32_t>(rest);
  }
  // Compared with 2^(bits - 1), for the bits below `bits` (bits >= 1): -1, 0 or 1.
  int compareLowWithHalf(int bits) const {
    const int top = bits - 1;
    if (((limbs_[top / 32] >> (top % 32)) & 1) == 0) return -1;
    if ((limbs_[top / 32] & ((uint32_t{1} << (top % 32)) - 1)) != 0) return 1;
    for (int i = top / 32 - 1; i >= 0; --i) {
      if (limbs_[i] != 0) return 1;
    }
    return 0;
  }
  // The bits from `bits` up, when they fit 64 bits.
  uint64_t high(int bits) const {
    Wide w = *this;
    w.shiftRight(bits);
    return uint64_t{w.limbs_[1]} << 32 | w.limbs_[0];
  }
  uint64_t low() const { return uint64_t{limbs_[1]} << 32 | limbs_[0]; }

 private:
  static constexpr int kLimbs = 8;
  void shiftRight(int bits) {
    for (; bits >= 32; bits -= 32) {
      for (int i = 0; i + 1 < kLimbs; ++i) limbs_[i] = limbs_[i + 1];
      limbs_[kLimbs - 1] = 0;
    }
    if (bits == 0) return;
    for (int i = 0; i + 1 < kLimbs; ++i) {
      limbs_[i] = limbs_[i] >> bits | limbs_[i + 1] << (32 - bits);
    }
    limbs_[kLimbs - 1] >>= bits;
  }

  uint32_t limbs_[kLimbs] = {};
};

// round(mantissa * 2^binary * 10^decimal), ties to even, from the exact product.
uint64_t roundedProduct(uint32_t mantissa, int binary, int decimal) {
  Wide n(mantissa);
  for (int i = 0; i < decimal; ++i) n.multiply(10);
  if (binary >= 0) n.shiftLeft(binary);
  uint64_t result;
  int againstHalf;
  if (decimal < 0) {
    // Divided by 10 one digit at a time: the last digit taken off and whether any below it
    // was not 0 tell how the rest compares with a half.
    bool below = false;
    uint32_t digit = 0;
    for (int i = 0; i < -decimal; ++i) {
      below = below || digit != 0;
      digit = n.divide(10);
    }
    result = n.low();
    againstHalf = digit != 5 ? (digit > 5 ? 1 : -1) : (below ? 1 : 0);
  } else if (binary < 0) {
    result = n.high(-binary);
    againstHalf = n.compareLowWithHalf(-binary);
  } else {
    return n.low();
  }
  if (againstHalf > 0 || (againstHalf == 0 && (result & 1) != 0)) ++result;
  return result;
}

// The magnitude (finite, not 0) as "%.7G" writes it, from its exact value; returns the end.
char* anySevenDigits(float magnitude, char* out) {
  const uint32_t bits = floatBits(magnitude);
  const int biased = static_cast<int>(bits >> 23);
  // magnitude = mantissa * 2^binary exactly.
  const uint32_t mantissa = biased == 0 ? (bits & 0x7FFFFF) : ((bits & 0x7FFFFF) | 0x800000);
  const int binary = (biased == 0 ? 1 : biased) - 150;
  // The decimal exponent from the binary one, set right by the digit count below.
  int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude))));
  uint64_t digits = 0;
  for (;;) {
    digits = roundedProduct(mantissa, binary, 6 - exponent);
    if (digits >= kPow10[7]) {
      ++exponent;
    } else if (digits < kPow10[6]) {
      --exponent;
    } else {
      break;
    }
  }
  char text[7];
  sevenDigits(digits, text);
  if (exponent >= -4 && exponent < 7) return plainForm(text, exponent, out);
  char* p = out;
  // One digit, the point and the others without trailing zeros, then E, the sign and at
  // least two digits of the exponent.
  int last = 6;
  while (last > 0 && text[last] == '0') --last;
  *p++ = text[0];
  if (last > 0) {
    *p++ = '.';
    for (int i = 1; i <= last; ++i) *p++ = text[i];
  }
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  const int e = exponent < 0 ? -exponent : exponent;
  *p++ = static_cast<char>('0' + e / 10);
  *p++ = static_cast<char>('0' + e % 10);
  return p;
}

// The magnitude as "%.7G" writes it, for any float: seven digits and perhaps an exponent.
// Kept out of line, so that the shorter forms before it need not save the registers it uses.
[[gnu::noinline]] char* sevenDigitText(float magnitude, char* out) {
  if (char* const end = plainSevenDigits(magnitude, out)) return end;
  if (std::isnan(magnitude) || std::isinf(magnitude)) {
    std::memcpy(out, std::isnan(magnitude) ? "NAN" : "INF", 3);
    return out + 3;
  }
  return anySevenDigits(magnitude, out);
}

}  // namespace

char* writeOtherDecimalText(float value, char* out) {
  const float magnitude = std::fabs(value);
  *out = value < 0 ? '-' : ' ';
  char* const digits = out + 1;
  // A whole magnitude below 10^7 is written by %.7G as its plain digits.
  if (magnitude < 1e7f) {
    if (const auto whole = static_cast<uint32_t>(magnitude);
        static_cast<float>(whole) == magnitude) {
      return writeWhole(whole, digits);
    }
    if (magnitude >= 0.1f && magnitude < 1e6f) {
      if (char* const end = oneDecimalPlace(magnitude, digits)) return end;
    }
  }
  return sevenDigitText(magnitude, digits);
}

ShownDecimal shownDecimal(float magnitude) {
  // The forms writeOtherDecimalText takes first, without writing them out.
  if (magnitude < 1e7f) {
    if (const auto whole = static_cast<uint32_t>(magnitude);
        static_cast<float>(whole) == magnitude) {
      return {whole, 0};
    }
    if (magnitude >= 0.1f && magnitude < 1e6f) {
      if (const uint64_t tenths = shownTenths(magnitude)) {
        return tenths % 10 == 0 ? ShownDecimal{static_cast<uint32_t>(tenths / 10), 0}
                                : ShownDecimal{static_cast<uint32_t>(tenths), -1};
      }
    }
  }
  // Every other form read back from its text: the digits, the places after the point and
  // the exponent of the exponent form.
  char text[kDecimalTextMax];
  const char* const end = writeOtherDecimalText(magnitude, text);
  ShownDecimal shown{0, 0};
  bool afterPoint = false;
  for (const char* p = text + 1; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      shown.digits = shown.digits * 10 + static_cast<uint32_t>(*p - '0');
      if (afterPoint) --shown.exponent;
    } else if (*p == '.') {
      afterPoint = true;
    } else if (*p == 'E') {
      const bool negative = p[1] == '-';
      const int power = (p[2] - '0') * 10 + (p[3] - '0');
      shown.exponent += negative ? -power : power;
      break;
    }
  }
  return shown;
}

std::string decimalText(float value) {
  char text[kDecimalTextMax];
  return {text, writeDecimalText(value, text)};
}

}  // namespace number
