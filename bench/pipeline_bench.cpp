// One equation through the tutor's whole loop body (prompt, parse, echo, the five steps,
// finished rows formatted for a pipe and discarded), the same by number of terms, and
// fraction reduction by size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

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
    {"approximation", "7x=100000", "約"},
    {"large_numbers", "123456x/65537-7=98765/4093+3x", "で割る"},
};

// Runs the line once on a console that keeps the text, and checks the outcome.
bool producesExpected(const EquationCase& c, std::string& text) {
  Tutor<screen::StringOutput> t(c.line);
  if (!tutor::serveLine(t.console)) return false;
  t.console.endProgram();
  text = t.out.text;
  return text.find(c.expect) != std::string::npos;
}

void BM_Equation(benchmark::State& state, const EquationCase& c) {
  std::string text;
  if (!producesExpected(c, text)) {
    std::fputs(text.c_str(), stderr);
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

void BM_Terms(benchmark::State& state, bool groups, bool denominators) {
  const std::string line = termsLine(static_cast<int>(state.range(0)), groups, denominators);
  {
    // Accepted: the echo's heading is there, and no error line.
    Tutor<screen::StringOutput> t(line);
    const bool served = tutor::serveLine(t.console);
    t.console.endProgram();
    if (!served || t.out.text.find("一 次 方 程 式") == std::string::npos ||
        t.out.text.find("error") != std::string::npos) {
      state.SkipWithError("a line of terms was not accepted");
      return;
    }
  }
  Tutor<NullOutput> t(line);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tutor::serveLine(t.console));
  }
  state.SetLabel(line);
}

struct FractionCase {
  const char* name;
  float num;
  float den;
};

// Whole values only. The large ones reach the end of exact whole floats (2^24) and beyond,
// up to values outside 64 bits, which are left as they are.
constexpr FractionCase kSmallFractions[] = {
    {"12_8", 12, 8},
    {"9_3", 9, 3},
    {"4_6", 4, 6},
    {"1_2", 1, 2},
};
constexpr FractionCase kLargeFractions[] = {
    {"9999991_9999973", 9999991, 9999973},
    {"16777215_16777213", 16777215, 16777213},
    {"8388608_12582912", 8388608, 12582912},
    {"3e9_7e9", 3e9f, 7e9f},
    {"1e15_3e14", 1e15f, 3e14f},
    {"1e30_3e29", 1e30f, 3e29f},
};

// The pair in lowest terms (a denominator 1 becomes 0); left alone beyond 64 bits.
std::pair<float, float> lowestTerms(float num, float den) {
  if (num >= 0x1p63f || den >= 0x1p63f) return {num, den};
  const auto n = static_cast<int64_t>(num);
  const auto d = static_cast<int64_t>(den);
  const int64_t g = std::gcd(n, d);
  const int64_t reducedDen = d / g;
  return {static_cast<float>(n / g), reducedDen == 1 ? 0.0f : static_cast<float>(reducedDen)};
}

void BM_Reduce(benchmark::State& state, const FractionCase& c) {
  const steps::Reduced once = steps::reduceFraction(c.num, c.den);
  if (std::pair(once.num, once.den) != lowestTerms(c.num, c.den)) {
    state.SkipWithError("reduceFraction gave a pair not in lowest terms");
    return;
  }
  // Read through volatile rather than DoNotOptimize: with g++, DoNotOptimize on a float
  // in a register can hand the routine other bits than the value (a subnormal here).
  const volatile float numIn = c.num;
  const volatile float denIn = c.den;
  for (auto _ : state) {
    const steps::Reduced r = steps::reduceFraction(numIn, denIn);
    benchmark::DoNotOptimize(r);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& c : kEquations) {
    benchmark::RegisterBenchmark((std::string("equation/") + c.name).c_str(), BM_Equation, c);
  }
  for (const auto& [name, groups, denominators] :
       {std::tuple{"plain", false, false}, std::tuple{"groups", true, false},
        std::tuple{"denominators", false, true}, std::tuple{"both", true, true}}) {
    benchmark::RegisterBenchmark((std::string("terms/") + name).c_str(), BM_Terms, groups,
                                 denominators)
        ->DenseRange(2, 11);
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
