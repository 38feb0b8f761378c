// Whole numbers in 128 bits, their powers of ten and their digit count: the one table of
// powers of ten and the one digit count of the program.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace number {

// 128-bit integers, which GCC, clang and Emscripten all have (__extension__: not ISO C++).
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// 10^0 to 10^38, every power of ten that Int128 holds.
inline constexpr auto kPowersOfTen = [] {
  std::array<Int128, 39> powers{};
  powers[0] = 1;
  for (size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * 10;
  return powers;
}();

// digitCount() one division at a time: its plain path, and its path beyond 64 bits.
constexpr int digitCountAny(UInt128 n) {
  int count = 0;
  for (; n != 0; n /= 10) ++count;
  return count;
}

// The decimal digits of `n`, 0 for 0.
constexpr int digitCount(UInt128 n) {
  if ((n >> 64) != 0) [[unlikely]] {
    return digitCountAny(n);
  }
  // The bit width times 1233 / 2^12 (just below log10 2) is the count or one less below
  // 2^64; one comparison with a power of ten tells which.
  const auto low = static_cast<uint64_t>(n);
  const int guess = (std::bit_width(low) * 1233) >> 12;
  return guess + (low >= static_cast<uint64_t>(kPowersOfTen[guess]) ? 1 : 0);
}

}  // namespace number
