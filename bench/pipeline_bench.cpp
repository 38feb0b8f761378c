// One equation through the tutor's whole loop body (prompt, parse, echo, the five steps,
// finished rows formatted for a pipe and discarded), the same by number of terms, and
// fraction reduction by size. With --check, each case runs once against what it must
// give, untimed; the exit status is 1 when one does not.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "number/number_text.h"
#include "screen/console.h"
#include "screen/line_reader.h"
#include "screen/output.h"
#include "screen/row_writer.h"
#include "steps/steps.h"
#include "tutor/tutor.h"

namespace {

// Counts the bytes a row writer hands over and keeps none of them.
class NullOutput : public screen::Output {
 public:
  char* reserveMore(size_t bytes) override {
    if (bytes > room_.size()) room_.resize(bytes);
    return room_.data();
  }
  void commitMore(char* end) override { size += static_cast<size_t>(end - room_.data()); }
  void flush() override {}
  size_t size = 0;

 private:
  std::vector<char> room_ = std::vector<char>(4096);
};

// Types the same line at every prompt.
class RepeatReader : public screen::LineReader {
 public:
  explicit RepeatReader(std::string line) : line_(std::move(line)) {}
  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row&) override {
    writer.flush();
    return screen::TypedLine{line_};
  }

 private:
  std::string line_;
};

// A tutor whose console formats finished rows as a pipe would get them.
template <class Out>
struct Tutor {
  explicit Tutor(std::string line)
      : reader(std::move(line)), writer(out), console(writer, reader) {}
  Out out;
  RepeatReader reader;
  screen::PipeWriter writer;
  screen::Console console;
};

struct EquationCase {
  const char* name;
  const char* line;
  // A text the tutor's output must contain, so the benchmark measures the intended road.
  const char* expect;
};

constexpr EquationCase kEquations[] = {
    {"short", "2x-6=3", "で割る"},
    {"road", "2(5x/3-6)=3-(5-4x)", "ｘ = -15"},
    {"eleven_terms", "2(x/3-1/4)+5x/6-3=(x+2)/5-7x/2+3(2x-1)/4+1-x", "で割る"},
    {"approximation", "7x=12345678", "ｘ = 約 1763668"},
    {"large_numbers", "123456x/65537-7=98765/4093+3x", "ｘ = 約 -27.88847"},
};

// Runs the line once on a console that keeps the text; "" when the output shows what the
// case expects, else what went wrong and the output.
std::string equationMismatch(const EquationCase& c) {
  Tutor<screen::StringOutput> t(c.line);
  if (!tutor::serveLine(t.console)) return "the line was not served";
  t.console.endProgram();
  if (t.out.text.find(c.expect) != std::string::npos) return "";
  return "no \"" + std::string(c.expect) + "\" in the output:\n" + t.out.text;
}

void BM_Equation(benchmark::State& state, const EquationCase& c) {
  if (const std::string mismatch = equationMismatch(c); !mismatch.empty()) {
    std::fputs(mismatch.c_str(), stderr);
    state.SkipWithError((std::string("unexpected output for ") + c.line).c_str());
    return;
  }
  Tutor<NullOutput> t(c.line);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tutor::serveLine(t.console));
  }
  benchmark::DoNotOptimize(t.out.size);
  state.SetItemsProcessed(state.iterations());
}

// An equation of `count` terms (2 to 11), x and number terms in turn, about half of them on
// each side; with `groups`, pairs of terms in a group with a multiplier; with
// `denominators`, every term over a denominator.
std::string termsLine(int count, bool groups, bool denominators) {
  std::vector<std::string> terms;
  for (int i = 0; i < count; ++i) {
    std::string t = std::to_string(i % 5 + 2);
    if (i % 2 == 0) t += 'x';
    if (denominators) {
      t += '/';
      t += std::to_string(i % 4 + 3);
    }
    terms.push_back(t);
  }
  const int left = (count + 1) / 2;
  const auto side = [&](int first, int last) {
    std::string text;
    for (int i = first; i < last;) {
      if (i > first) text += i % 3 == 0 ? '-' : '+';
      if (groups && i + 1 < last) {
        text += std::to_string(i % 3 + 2);
        text += '(';
        text += terms[i];
        text += '-';
        text += terms[i + 1];
        text += ')';
        i += 2;
      } else {
        text += terms[i++];
      }
    }
    return text;
  };
  std::string line = side(0, left);
  line += '=';
  line += side(left, count);
  return line;
}

// Whether the tutor accepts `line`: the echo's heading is there, and no error line.
bool accepted(const std::string& line) {
  Tutor<screen::StringOutput> t(line);
  const bool served = tutor::serveLine(t.console);
  t.console.endProgram();
  return served && t.out.text.find("一 次 方 程 式") != std::string::npos &&
         t.out.text.find("error") == std::string::npos;
}

constexpr struct {
  const char* name;
  bool groups;
  bool denominators;
} kTermFamilies[] = {{"plain", false, false},
                     {"groups", true, false},
                     {"denominators", false, true},
                     {"both", true, true}};
constexpr int kFewestTerms = 2, kMostTerms = 11;

void BM_Terms(benchmark::State& state, bool groups, bool denominators) {
  const std::string line = termsLine(static_cast<int>(state.range(0)), groups, denominators);
  if (!accepted(line)) {
    state.SkipWithError("a line of terms was not accepted");
    return;
  }
  Tutor<NullOutput> t(line);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tutor::serveLine(t.console));
  }
  state.SetLabel(line);
}

struct FractionCase {
  const char* name;
  number::Decimal num;
  number::Decimal den;
};

using number::operator""_dec;

// Whole values only. The large ones reach past 64 bits, where they are reduced as
// fractions in 128 bits.
const FractionCase kSmallFractions[] = {
    {"12_8", 12, 8},
    {"9_3", 9, 3},
    {"4_6", 4, 6},
    {"1_2", 1, 2},
};
const FractionCase kLargeFractions[] = {
    {"9999991_9999973", 9999991, 9999973},
    {"16777215_16777213", 16777215, 16777213},
    {"8388608_12582912", 8388608, 12582912},
    {"3e9_7e9", 3000000000_dec, 7000000000_dec},
    {"1e15_3e14", 1000000000000000_dec, 300000000000000_dec},
    {"1e19_3e18", 10000000000000000000_dec, 3000000000000000000_dec},
};

// The pair in lowest terms (a denominator 1 becomes 0).
std::pair<number::Decimal, number::Decimal> lowestTerms(number::Decimal num, number::Decimal den) {
  const number::Rational r = number::toRational(num) / number::toRational(den);
  return {number::Decimal::exact(r.num(), 0),
          r.den() == 1 ? number::Decimal() : number::Decimal::exact(r.den(), 0)};
}

bool reducedRight(const FractionCase& c) {
  const steps::Reduced once = steps::reduceFraction(c.num, c.den);
  return std::pair(once.num, once.den) == lowestTerms(c.num, c.den);
}

void BM_Reduce(benchmark::State& state, const FractionCase& c) {
  if (!reducedRight(c)) {
    state.SkipWithError("reduceFraction gave a pair not in lowest terms");
    return;
  }
  number::Decimal numIn = c.num;
  number::Decimal denIn = c.den;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numIn);
    benchmark::DoNotOptimize(denIn);
    const steps::Reduced r = steps::reduceFraction(numIn, denIn);
    benchmark::DoNotOptimize(r);
  }
}

// --check: every case once, without timing; prints each mismatch and returns 1 if any.
int checkCases() {
  int mismatches = 0;
  int cases = 0;
  const auto report = [&](const std::string& name, const std::string& mismatch) {
    ++cases;
    if (mismatch.empty()) return;
    ++mismatches;
    std::fprintf(stderr, "pipeline_bench: %s: %s\n", name.c_str(), mismatch.c_str());
  };
  for (const auto& c : kEquations) report(std::string("equation/") + c.name, equationMismatch(c));
  for (const auto& f : kTermFamilies) {
    for (int n = kFewestTerms; n <= kMostTerms; ++n) {
      const std::string line = termsLine(n, f.groups, f.denominators);
      report(std::string("terms/") + f.name + "/" + std::to_string(n),
             accepted(line) ? "" : "not accepted: " + line);
    }
  }
  for (const auto& c : kSmallFractions) {
    report(std::string("reduce/small/") + c.name, reducedRight(c) ? "" : "not in lowest terms");
  }
  for (const auto& c : kLargeFractions) {
    report(std::string("reduce/large/") + c.name, reducedRight(c) ? "" : "not in lowest terms");
  }
  std::printf("pipeline_bench: %d of %d cases as expected\n", cases - mismatches, cases);
  return mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--check") return checkCases();
  for (const auto& c : kEquations) {
    benchmark::RegisterBenchmark((std::string("equation/") + c.name).c_str(), BM_Equation, c);
  }
  for (const auto& f : kTermFamilies) {
    benchmark::RegisterBenchmark((std::string("terms/") + f.name).c_str(), BM_Terms, f.groups,
                                 f.denominators)
        ->DenseRange(kFewestTerms, kMostTerms);
  }
  for (const auto& c : kSmallFractions) {
    benchmark::RegisterBenchmark((std::string("reduce/small/") + c.name).c_str(), BM_Reduce, c);
  }
  for (const auto& c : kLargeFractions) {
    benchmark::RegisterBenchmark((std::string("reduce/large/") + c.name).c_str(), BM_Reduce, c);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
