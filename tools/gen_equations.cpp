// Writes N accepted equations, one per line, drawn from a seeded generator: whole and
// decimal coefficients, denominators, groups with multipliers and divisors, up to 11 terms.
// Usage: gen_equations N [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int kMaxTerms = 11;

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  std::string equation() {
    terms_ = 0;
    hasX_ = false;
    const int budget = pick(2, kMaxTerms);
    const int leftBudget = pick(1, budget - 1);
    std::string left = side(leftBudget, true);
    std::string right = side(budget - leftBudget, false);
    return left + "=" + right;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

  std::string number() {
    std::string text = std::to_string(pick(1, 60));
    if (chance(15)) text += '.' + std::to_string(pick(1, 9));
    return text;
  }

  // One term; the sign is written by the caller. The last term of the left side is an x
  // term when none has been written, so every equation has one.
  std::string term(bool forceX) {
    const bool x = forceX || chance(50);
    hasX_ = hasX_ || x;
    ++terms_;
    std::string text;
    if (x) {
      if (!chance(25)) text = number();
      text += "x";
    } else {
      text = number();
    }
    if (chance(25)) text += '/' + std::to_string(pick(2, 12));
    return text;
  }

  std::string side(int budget, bool left) {
    std::string text;
    for (int used = 0; used < budget;) {
      const bool first = text.empty();
      const int leftOver = budget - used;
      if (!first || chance(20)) text += chance(60) ? "+" : "-";
      if (leftOver >= 2 && chance(30)) {
        const int inside = pick(2, std::min(3, leftOver));
        if (chance(70)) text += std::to_string(pick(2, 9));
        text += "(";
        for (int i = 0; i < inside; ++i) {
          if (i > 0) text += chance(60) ? "+" : "-";
          text += term(left && used + i + 1 == budget && !hasX_);
        }
        text += ")";
        if (chance(25)) text += '/' + std::to_string(pick(2, 9));
        used += inside;
      } else {
        text += term(left && used + 1 == budget && !hasX_);
        ++used;
      }
    }
    return text;
  }

  std::mt19937 rng_;
  int terms_ = 0;
  bool hasX_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: gen_equations N [SEED]\n", stderr);
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  Generator gen(seed);
  std::string out;
  for (long i = 0; i < count; ++i) {
    out += gen.equation();
    out += '\n';
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
