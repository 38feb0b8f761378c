// Writes N accepted equations, one per line, from the one equation generator's plain
// shape (equation_generator.h): whole and decimal coefficients, denominators, groups with
// multipliers and divisors, up to 11 terms.
// Usage: gen_equations N [SEED]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "equation_generator.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: gen_equations N [SEED]\n", stderr);
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  equations::Generator gen(seed);
  std::string out;
  for (long i = 0; i < count; ++i) {
    out += gen.next().text;
    out += '\n';
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
