// libFuzzer target: practice mode on the in-memory console, read through a pipe's reader.
// The input drives the equation grammar to an equation, then to lines of working, each
// the line before with one term changed (moved to the other side with or without its
// sign, dropped, signed or spelled otherwise), the sides swapped, an answer, "不能",
// "不定", "?" or a new equation; now and then the equation is the first problem drawn
// from the input's seed and level. practice_checks.h checks the session.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "equation_grammar.h"
#include "fuzz_report.h"
#include "practice_checks.h"
#include "problems/problems.h"
#include "sheet/sheet.h"

namespace {

// The terms of one side of a line, each with its sign: cut before each sign that stands
// outside parentheses and after a term.
std::vector<std::string> termsOf(std::string_view side) {
  std::vector<std::string> terms;
  int depth = 0;
  std::string term;
  for (size_t i = 0; i < side.size(); ++i) {
    const char ch = side[i];
    const bool sign = ch == '+' || ch == '-';
    if (sign && depth == 0 && !term.empty() && term.find_first_not_of("+-") != std::string::npos &&
        term.back() != '/' && term.back() != '*') {
      terms.push_back(term);
      term.clear();
    }
    depth += ch == '(' ? 1 : (ch == ')' ? -1 : 0);
    term += ch;
  }
  if (!term.empty()) terms.push_back(term);
  return terms;
}

std::string joined(const std::vector<std::string>& terms) {
  std::string out;
  for (const std::string& t : terms) out += t;
  return out.empty() ? "0" : out;
}

std::string negated(const std::string& term) {
  if (term.starts_with('-')) return "+" + term.substr(1);
  if (term.starts_with('+')) return "-" + term.substr(1);
  return "-" + term;
}

// A line of working made from `line` (an equation) by one change.
std::string workingLine(FuzzedDataProvider& in, const std::string& line) {
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return line;
  std::vector<std::string> sides[2] = {termsOf(std::string_view(line).substr(0, equals)),
                                       termsOf(std::string_view(line).substr(equals + 1))};
  const int from = in.ConsumeIntegralInRange<int>(0, 1);
  std::vector<std::string>& here = sides[from];
  const size_t at = here.empty() ? 0 : in.ConsumeIntegralInRange<size_t>(0, here.size() - 1);
  const auto rebuilt = [&] { return joined(sides[0]) + "=" + joined(sides[1]); };
  switch (in.ConsumeIntegralInRange<int>(0, 13)) {
    case 0:
    case 1:
    case 2:  // moved to the other side, its sign changed, as transposing does
    case 3:  // ... or kept, a common mistake
      if (here.empty()) return line;
      sides[1 - from].push_back(in.ConsumeBool() ? negated(here[at]) : here[at]);
      if (sides[1 - from].size() == 1 && sides[1 - from][0].starts_with('+')) {
        sides[1 - from][0].erase(0, 1);
      }
      here.erase(here.begin() + static_cast<ptrdiff_t>(at));
      return rebuilt();
    case 4:  // dropped
      if (here.empty()) return line;
      here.erase(here.begin() + static_cast<ptrdiff_t>(at));
      return rebuilt();
    case 5:  // signed otherwise
      if (here.empty()) return line;
      here[at] = negated(here[at]);
      return rebuilt();
    case 6: {  // one digit written otherwise
      const size_t digit =
          line.find_first_of("0123456789", in.ConsumeIntegralInRange<size_t>(0, line.size()));
      if (digit == std::string::npos) return line;
      std::string out = line;
      out[digit] = static_cast<char>('0' + in.ConsumeIntegralInRange<int>(0, 9));
      return out;
    }
    case 7:
      return joined(sides[1]) + "=" + joined(sides[0]);
    case 8:
      return line;
    case 9: {  // an answer
      std::string answer = in.ConsumeBool() ? "x=-" : "x=";
      answer += std::to_string(in.ConsumeIntegralInRange<int>(0, 30));
      if (in.ConsumeBool()) answer += "/" + std::to_string(in.ConsumeIntegralInRange<int>(1, 12));
      return answer;
    }
    case 10:
      return in.ConsumeBool() ? "不能" : "不定";
    case 11:
      return "?";
    default:
      return fuzzing::EquationGrammar(in).equation();
  }
}

void checkRun(const std::vector<std::string>& lines, int64_t seed, int level) {
  fuzzing::printLines(lines);
  const fuzzing::PracticeRun run(lines, seed, level);
  const std::string fault = fuzzing::practiceFault(run);
  if (!fault.empty()) fuzzing::reportFault(&run.writer.rows, fault, lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int64_t seed = in.ConsumeIntegralInRange<int64_t>(0, sheet::kMaxSeed);
  const int level = in.ConsumeIntegralInRange<int>(problems::kMinLevel, problems::kMaxLevel);
  // Now and then the first problem drawn ("?"), which the lines of working then change.
  std::string last;
  std::vector<std::string> lines;
  if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
    problems::Draw draw(static_cast<uint64_t>(seed));
    last = problems::makeProblem(draw, level);
    lines.push_back("?");
  } else {
    last = fuzzing::EquationGrammar(in).equation();
    lines.push_back(last);
  }
  const int count = in.ConsumeIntegralInRange<int>(1, 8);
  for (int i = 0; i < count; ++i) {
    std::string next = workingLine(in, last);
    if (next.find('=') != std::string::npos) last = next;
    lines.push_back(std::move(next));
  }
  checkRun(lines, seed, level);
  return 0;
}
