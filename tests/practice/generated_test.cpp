// The tutor's own solutions typed back as working, on generated equations: each row a step
// shows is accepted and named by that step, and the answer is right; each line one
// mutation away from such a row is refused unless it keeps the solutions, as an exact
// oracle of this test's own (not the tutor's verdict) finds them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "claims_fixture.h"
#include "practice_fixture.h"
#include "problems/problems.h"
#include "screen/row.h"
#include "screen/text.h"
#include "steps/exact.h"
#include "steps/steps.h"
#include "support/session.h"
#include "tutor/parser.h"

namespace {

using exact::Int;
using exact::Linear;
using exact::Rational;
using model::Side;
using testing_support::MemoryConsole;
using testing_support::practiceRows;
using testing_support::ScreenRow;
using testing_support::shown;

// A term as it is typed: coef over den (den 0 when none).
struct Typed {
  Rational coef;
  Rational den;
  bool isX = false;
  Side side = Side::kLeft;
};
using Line = std::vector<Typed>;

// What solves a line, found by this test alone.
struct Solutions {
  enum Kind { kOne, kNone, kEvery } kind = kNone;
  Rational x;
  bool operator==(const Solutions&) const = default;
};

Solutions solve(const Linear& left, const Linear& right) {
  const Rational a = left.a - right.a;
  const Rational b = right.b - left.b;
  if (!a.isZero()) return {Solutions::kOne, b / a};
  return {b.isZero() ? Solutions::kEvery : Solutions::kNone, {}};
}

Solutions solutionsOf(const Line& line) {
  Linear sides[2];
  for (const Typed& t : line) {
    const Rational v = t.den.isZero() ? t.coef : t.coef / t.den;
    sides[t.side == Side::kRight] += t.isX ? Linear{v, {}} : Linear{{}, v};
  }
  return solve(sides[0], sides[1]);
}

// The solutions of a table the parser filled, read by this test; nothing when a number is
// not shown as a decimal.
std::optional<Solutions> solutionsOf(const model::TermTable& t) {
  const std::optional<std::array<Linear, 2>> sides = testing_support::exactSides(t);
  if (!sides) return std::nullopt;
  return solve((*sides)[0], (*sides)[1]);
}

// The table of a row the steps left, as typed; nothing when a number cannot be typed.
std::optional<Line> typedLine(const model::TermTable& t) {
  Line line;
  for (const model::Term& term : t.terms()) {
    EXPECT_EQ(term.factor, 0);
    EXPECT_EQ(term.groupDen, 0);
    const std::optional<Rational> coef = shown(term.coef);
    const std::optional<Rational> den = term.den == 0 ? Rational() : shown(term.den);
    if (!coef || !den) return std::nullopt;
    line.push_back({*coef, *den, term.isX, term.side});
  }
  return line;
}

// A positive value as typed: a whole number, a decimal of at most four places, or else
// the fraction, as the tutor reads it exactly.
std::string decimalText(const Rational& v) {
  Int scale = 1;
  int places = 0;
  while ((v.p * scale) % v.q != 0) {
    if (++places > 4) return exact::toString(v);
    scale *= 10;
  }
  std::string text = exact::toString(Rational(v.p * scale / v.q, 1));
  if (places == 0) return text;
  while (static_cast<int>(text.size()) <= places) text.insert(0, "0");
  text.insert(text.size() - places, ".");
  return text;
}

// The line in the input syntax, "10x/3-12=3-5+4x"; an empty side as 0.
std::string text(const Line& line) {
  std::string sides[2];
  for (const Typed& t : line) {
    std::string& s = sides[t.side == Side::kRight];
    const bool negative = (t.coef.p < 0);
    const Rational magnitude = negative ? Rational() - t.coef : t.coef;
    if (negative) {
      s += "-";
    } else if (!s.empty()) {
      s += "+";
    }
    const std::string m = decimalText(magnitude);
    if (t.isX) {
      s += (m == "1" ? "" : m) + "x";
    } else {
      s += m;
    }
    if (!t.den.isZero()) s += "/" + decimalText(t.den);
  }
  for (std::string& s : sides) {
    if (s.empty()) s = "0";
  }
  return sides[0] + "=" + sides[1];
}

// The last line for `s`: x= the solution, or the word.
std::string answerText(const Solutions& s) {
  if (s.kind == Solutions::kNone) return "不能";
  if (s.kind == Solutions::kEvery) return "不定";
  return "x=" + exact::toString(s.x);
}

// A row of the tutor's solution and the verdict its heading names.
struct Row {
  Line line;
  std::string verdict;
};

// The rows the tutor's own steps show for `equation`, as it solves it; nothing when a row
// has a number that cannot be typed back.
std::optional<std::vector<Row>> tutorRows(const std::string& equation) {
  MemoryConsole mc;
  screen::Console& c = mc.console();
  std::optional<model::TermTable> parsed = tutor::parseEquation(c, equation);
  EXPECT_TRUE(parsed) << equation;
  if (!parsed) return std::nullopt;
  model::TermTable t = *parsed;
  std::vector<Row> rows;
  // Whether the step just run wrote anything: every step that acts ends a line.
  int row = c.cursorRow();
  const auto acted = [&] {
    const bool moved = c.cursorRow() != row;
    row = c.cursorRow();
    return moved;
  };
  const auto add = [&](const model::TermTable& after, const char* verdict) {
    std::optional<Line> line = typedLine(after);
    if (!line) return false;
    rows.push_back({*line, verdict});
    return true;
  };
  steps::parenthesisStep(c, t);
  if (acted() && !add(t, "〇 かっこをはずす")) return std::nullopt;
  steps::denominatorStep(c, t);
  if (acted() && !add(t, "〇 分母をはらう")) return std::nullopt;
  steps::transposeStep(c, t);
  if (acted() && !add(t, "〇 移項")) return std::nullopt;
  const steps::Totals totals = steps::totalsStep(c, t);
  if (acted()) {
    model::TermTable combined;
    combined.termCount = 2;
    combined.at(0) = {.coef = totals.xTotal, .isX = true, .side = Side::kLeft};
    combined.at(1) = {.coef = totals.numberTotal, .side = Side::kRight};
    if (!add(combined, "〇 計算")) return std::nullopt;
  }
  return rows;
}

// Whether the line is the last one: x alone = a whole number, a decimal or a fraction of
// whole numbers in lowest terms.
bool isAnswer(const Line& line) {
  if (line.size() != 2 || line[0].side == line[1].side || line[0].isX == line[1].isX) return false;
  const Typed& x = line[0].isX ? line[0] : line[1];
  const Typed& n = line[0].isX ? line[1] : line[0];
  if (!x.den.isZero() || x.coef != Rational(1, 1)) return false;
  if (n.den.isZero()) return true;
  return n.coef.q == 1 && n.den.q == 1 && n.den.p > 1 && exact::gcd(n.coef.p, n.den.p) == 1;
}

// The verdict of each line typed at the step prompt, in order: the heading of "〇" or
// the message of "✕" (with the rows a long one continues on), "error ..." for a line
// refused as an equation, "" for none.
std::vector<std::string> verdicts(const std::vector<ScreenRow>& rows) {
  const std::string prompt = "次の式を入力しなさい? ";
  std::vector<std::string> out;
  bool open = false;
  bool refusal = false;  // the last row was a refusal's, which a long one continues
  std::string lastRow;
  for (const ScreenRow& r : rows) {
    // A long message runs on to the next row where its next character did not fit.
    const bool continues =
        refusal && !r.text.empty() && !r.text.starts_with("　") && !r.text.starts_with("次の式") &&
        !r.text.starts_with("一次方程式") &&
        screen::textWidth(lastRow) + 1 + screen::charWidth(screen::decodeAt(r.text, 0).code) >
            screen::kColumns;
    refusal = false;
    lastRow = r.text;
    if (continues) {
      out.back() += "\n" + r.text;
      refusal = true;
    } else if (r.text.starts_with(prompt) && r.text.size() > prompt.size()) {
      out.emplace_back();
      open = true;
    } else if (r.text.starts_with("一次方程式を入力しなさい?")) {
      open = false;
    } else if (open && (r.text.starts_with("〇") || r.text.starts_with("✕") ||
                        r.text.starts_with("error"))) {
      out.back() = r.text.starts_with("〇") ? r.text.substr(0, r.text.find("  ")) : r.text;
      refusal = r.text.starts_with("✕");
      open = false;
    }
  }
  return out;
}

// One mutation of a line: a sign flipped, a term dropped, a number changed, a term moved
// across "=" without its sign changed.
std::vector<Line> mutations(const Line& line) {
  std::vector<Line> out;
  const auto sideCount = [&](const Line& l, Side s) {
    int n = 0;
    for (const Typed& t : l) n += t.side == s;
    return n;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    Line flipped = line;
    flipped[i].coef = Rational() - flipped[i].coef;
    out.push_back(flipped);
    if (sideCount(line, line[i].side) > 1) {
      Line dropped = line;
      dropped.erase(dropped.begin() + static_cast<long>(i));
      out.push_back(dropped);
      Line moved = line;
      moved[i].side = moved[i].side == Side::kLeft ? Side::kRight : Side::kLeft;
      out.push_back(moved);
    }
    for (const Rational& change : {Rational(1, 1), Rational(-1, 1)}) {
      Line changed = line;
      changed[i].coef = changed[i].coef + change;
      out.push_back(changed);
    }
    Line doubled = line;
    doubled[i].coef = doubled[i].coef * Rational(2, 1);
    out.push_back(doubled);
    if (!line[i].den.isZero()) {
      Line otherDen = line;
      otherDen[i].den = otherDen[i].den + Rational(1, 1);
      out.push_back(otherDen);
    }
  }
  return out;
}

// What the run over a set of equations found.
struct Findings {
  int equations = 0;
  int lines = 0;
  int refusedMutations = 0;
  int keepingMutations = 0;
  int untypable = 0;     // a row with a number in another form than a decimal
  int tutorInexact = 0;  // a row of the tutor's own that changed the solutions
  int falseClaims = 0;   // a refusal that states what is not true of its two lines
};

// Reads a refusal back: every claim it makes true of the line before and the line.
void checkClaims(const std::string& before, const std::string& line, const std::string& message,
                 Findings& f) {
  const std::string wrong = claims::falseClaim(before, line, message);
  EXPECT_EQ(wrong, "");
  f.falseClaims += !wrong.empty();
}

// Checks one equation: its rows typed back in one session, and each mutation of each
// row typed where that row would come.
void checkEquation(const std::string& equation, Findings& f, bool requireExact) {
  MemoryConsole mc;
  const std::optional<model::TermTable> parsed = tutor::parseEquation(mc.console(), equation);
  ASSERT_TRUE(parsed) << equation;
  const std::optional<Solutions> expected = solutionsOf(*parsed);
  const std::optional<std::vector<Row>> rows = tutorRows(equation);
  if (!expected || !rows) {
    EXPECT_FALSE(requireExact) << equation << ": a number the test cannot type";
    ++f.untypable;
    return;
  }
  for (const Row& r : *rows) {
    if (solutionsOf(r.line) != *expected) {
      EXPECT_FALSE(requireExact) << equation << ": the tutor's row " << text(r.line)
                                 << " changes the solutions";
      ++f.tutorInexact;
      return;
    }
  }
  ++f.equations;
  // The rows in order, each after the mutations of it that change the solutions (which
  // leave the line to work from where it was); then the answer.
  std::string input = equation + "\n";
  std::vector<std::string> want;
  std::vector<std::string> keeping;  // each a session of its own, as it moves the line on
  std::vector<std::string> prevOf;   // the line each typed line is judged against
  std::string prevLine = equation;
  std::string before = input;
  const auto typeMutations = [&](const Line& right) {
    for (const Line& m : mutations(right)) {
      if (solutionsOf(m) == *expected) {
        keeping.push_back(before + text(m) + "\n");
        continue;
      }
      input += text(m) + "\n";
      want.push_back("✕");
      prevOf.push_back(prevLine);
      ++f.refusedMutations;
    }
  };
  bool answered = false;
  for (const Row& r : *rows) {
    typeMutations(r.line);
    input += text(r.line) + "\n";
    answered = isAnswer(r.line);
    want.push_back(answered ? "〇 正解" : r.verdict);
    prevOf.push_back(prevLine);
    prevLine = text(r.line);
    before = input;
    ++f.lines;
    if (answered) break;
  }
  if (!answered) {
    if (expected->kind == Solutions::kOne) {
      const Line last = {{Rational(1, 1), {}, true, Side::kLeft},
                         {expected->x, {}, false, Side::kRight}};
      typeMutations(last);
    }
    input += answerText(*expected) + "\n";
    want.push_back("〇 正解");
    prevOf.push_back(prevLine);
  }
  const std::vector<std::string> got = verdicts(practiceRows(input));
  ASSERT_EQ(got.size(), want.size()) << equation;
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> typed;
    for (size_t start = input.find('\n') + 1; start < input.size();) {
      const size_t end = input.find('\n', start);
      typed.push_back(input.substr(start, end - start));
      start = end + 1;
    }
    return typed;
  }();
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] == "✕") {
      EXPECT_TRUE(got[i].starts_with("✕")) << equation << " -> " << lines[i] << ": " << got[i];
      if (got[i].starts_with("✕")) checkClaims(prevOf[i], lines[i], got[i], f);
    } else {
      EXPECT_EQ(got[i], want[i]) << equation << " -> " << lines[i];
    }
  }
  // A mutation that keeps the solutions is a line of working like any other.
  for (const std::string& session : keeping) {
    ++f.keepingMutations;
    const std::vector<std::string> v = verdicts(practiceRows(session));
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(v.back().starts_with("〇")) << session << v.back();
  }
}

void report(const Findings& f) {
  std::printf(
      "%d equations checked, %d rows, %d mutations refused, %d kept, %d false claims; passed "
      "over: %d with a number not a decimal, %d the tutor's rows drift\n",
      f.equations, f.lines, f.refusedMutations, f.keepingMutations, f.falseClaims, f.untypable,
      f.tutorInexact);
}

TEST(Generated, ProblemsOfEveryLevel) {
  Findings f;
  for (int level = problems::kMinLevel; level <= problems::kMaxLevel; ++level) {
    problems::Draw draw(static_cast<uint64_t>(level) * 7919);
    for (int i = 0; i < 60; ++i) checkEquation(problems::makeProblem(draw, level), f, true);
  }
  report(f);
  EXPECT_EQ(f.equations, 6 * 60);
  EXPECT_GT(f.refusedMutations, 6 * 60 * 10);
}

// The project's generator: up to 11 terms, decimals, groups with multipliers and
// divisors. Rows whose single-precision numbers drift from the exact solution are the
// tutor's own limit and are passed over; the others must hold as above.
TEST(Generated, EquationsOfTheGenerator) {
  FILE* pipe = popen(ICHIJI_GEN_EQUATIONS " 300 27", "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> equations;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    equations.push_back(line);
  }
  ASSERT_EQ(pclose(pipe), 0);
  ASSERT_EQ(equations.size(), 300u);
  Findings f;
  for (const std::string& e : equations) checkEquation(e, f, false);
  report(f);
  EXPECT_GT(f.equations, 150);
}

// The refusal of `line` typed after `equation`, read back.
struct Refusals {
  int lines = 0;
  int falseClaims = 0;
  int named = 0;  // refusals that name the kind the family was made with
};
void checkRefusal(const std::string& equation, const std::string& line, const std::string& kind,
                  Refusals& r) {
  const std::vector<std::string> v = verdicts(practiceRows(equation + "\n" + line + "\n"));
  ASSERT_EQ(v.size(), 1u) << equation << " -> " << line;
  ASSERT_TRUE(v[0].starts_with("✕")) << equation << " -> " << line << ": " << v[0];
  ++r.lines;
  const std::string wrong = claims::falseClaim(equation, line, v[0]);
  EXPECT_EQ(wrong, "");
  r.falseClaims += !wrong.empty();
  r.named += v[0].starts_with(kind);
}

// "+5", "-3", "" for 0 before a term; "x", "-x", "3x" for an x term.
std::string signedNumber(int n) { return n < 0 ? std::to_string(n) : "+" + std::to_string(n); }
std::string xTerm(int a) { return a == 1 ? "x" : a == -1 ? "-x" : std::to_string(a) + "x"; }

// Two families of slips on generated equations, each refusal read back: the numerators of
// (ax+b)/c=(dx+e)/f multiplied as if they were their first terms alone, and a bracket's
// product changed on a line with -( ) on the other side.
TEST(Generated, SlipFamiliesStateOnlyWhatIsTrue) {
  std::mt19937 random(32);
  const auto draw = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto nonzero = [&](int low, int high) {
    for (;;) {
      if (const int n = draw(low, high); n != 0) return n;
    }
  };
  Refusals numerators;
  for (int i = 0; i < 200; ++i) {
    const int a = draw(1, 9), b = nonzero(-9, 9), c = draw(2, 9);
    const int d = draw(1, 9), e = nonzero(-9, 9), f = draw(2, 9);
    const int l = std::lcm(c, f);
    // Right: (l/c)(ax+b) = (l/f)(dx+e); the slip multiplies a and d only.
    const int rightB = l / c * b, rightE = l / f * e;
    if (rightB - rightE == b - e) continue;  // the slip keeps the solutions
    if (l / c * a == l / f * d) continue;    // no single solution either way
    const std::string equation = "(" + xTerm(a) + signedNumber(b) + ")/" + std::to_string(c) +
                                 "=(" + xTerm(d) + signedNumber(e) + ")/" + std::to_string(f);
    const std::string line =
        xTerm(l / c * a) + signedNumber(b) + "=" + xTerm(l / f * d) + signedNumber(e);
    checkRefusal(equation, line, "✕ 分子の", numerators);
  }
  Refusals products;
  for (int i = 0; i < 200; ++i) {
    const int p = nonzero(-9, 9), q = nonzero(-9, 9), r = draw(-9, 9), s = nonzero(-9, 9);
    const int slip = std::array{1, -1, 2, -2, -2 * p * q}[static_cast<size_t>(draw(0, 4))];
    if (p == 1 || p == -1 || slip == 0) continue;
    const std::string equation = std::to_string(p) + "(x" + signedNumber(q) +
                                 ")=" + std::to_string(r) + "-(x" + signedNumber(s) + ")";
    const std::string line =
        xTerm(p) + signedNumber(p * q + slip) + "=" + std::to_string(r) + "-x" + signedNumber(-s);
    checkRefusal(equation, line, "✕ ", products);
  }
  std::printf(
      "numerators: %d refused, %d named 分子のかっこ, %d false claims; products: %d "
      "refused, %d false claims\n",
      numerators.lines, numerators.named, numerators.falseClaims, products.lines,
      products.falseClaims);
  EXPECT_EQ(numerators.falseClaims + products.falseClaims, 0);
  EXPECT_GT(numerators.lines, 100);
  EXPECT_EQ(numerators.named, numerators.lines);
  EXPECT_GT(products.lines, 100);
}

}  // namespace
