// Problems to practise: linear equations made by level, as a first-year textbook sets
// them, from a draw of numbers that gives the same problems for the same seed in every host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace problems {

constexpr int kMinLevel = 1, kMaxLevel = 6;
// The largest denominator a problem's answer may have.
constexpr int kMaxAnswerDenominator = 12;
// The generator's version, which a practice record keeps beside its seed and level: one
// more whenever the same seed and level come to draw other problems.
constexpr int kGeneratorVersion = 1;

// The project's own number draw (not <random>'s distributions, which differ between the
// native and the web build): the same seed gives the same numbers in every host.
class Draw {
 public:
  explicit Draw(uint64_t seed) : state_(seed) {}
  // The next 32 random bits.
  uint32_t next();
  // Uniform in [lo, hi]; std::invalid_argument when lo > hi.
  int between(int lo, int hi);

 private:
  uint64_t state_;
};

// A problem of `level` as the tutor reads it ("3x-5=2x+4"), with a whole answer or a
// fraction whose denominator is at most kMaxAnswerDenominator; std::out_of_range for a
// level outside kMinLevel..kMaxLevel.
std::string makeProblem(Draw& draw, int level);

// The level's name in words: 1 "ax=b の形", 2 "移項して解く", 3 "かっこのある方程式",
// 4 "分数のある方程式", 5 "小数のある方程式", 6 "いろいろな方程式"; std::out_of_range
// outside kMinLevel..kMaxLevel.
std::string_view levelName(int level);

}  // namespace problems
