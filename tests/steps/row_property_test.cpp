// Every row the tutor shows, read back from the screen model as an equation in exact
// fractions, has the solution set of the typed equation, for thousands of generated ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "equation_generator.h"
#include "number/rational.h"
#include "steps/exact.h"
#include "support/screen.h"
#include "tutor/parser.h"
#include "tutor/typed_line.h"

namespace {

using number::Rational;

// a*x + b.
struct Form {
  Rational a;
  Rational b;
  bool constant() const { return a.isZero(); }
};

Form operator+(const Form& p, const Form& q) { return {p.a + q.a, p.b + q.b}; }
Form operator-(const Form& p) { return {-p.a, -p.b}; }

// What one row of terms says.
struct ReadRow {
  enum Kind { kEquation, kApproximation, kImpossible, kIndeterminate } kind = kEquation;
  Form left;                           // kEquation
  Form right;                          // kEquation
  double about = 0;                    // kApproximation: the number after "約"
  std::vector<Rational> denominators;  // of its stacked fractions
};

// A cell of a row split into columns: the character, "" for a wide one's second column and
// past the end.
std::string cellAt(const std::vector<std::string>& row, size_t k) {
  return k < row.size() ? row[k] : " ";
}

bool isNumberCell(const std::string& s) {
  return s.size() == 1 && ((s[0] >= '0' && s[0] <= '9') || s[0] == '.');
}

// The exact value of a number text: digits with one ".", and in an approximation perhaps
// "E+25" or "E-21" after it.
std::optional<Rational> numberValue(const std::string& text) {
  number::Int128 digits = 0;
  int exponent = 0;
  size_t i = 0;
  bool point = false;
  bool any = false;
  for (; i < text.size() && (isNumberCell(text.substr(i, 1))); ++i) {
    if (text[i] == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    digits = digits * 10 + (text[i] - '0');
    exponent -= point ? 1 : 0;
    any = true;
  }
  if (!any) return std::nullopt;
  if (i < text.size()) {
    if (text[i] != 'E' || i + 2 >= text.size()) return std::nullopt;
    exponent += (text[i + 1] == '-' ? -1 : 1) * std::atoi(text.c_str() + i + 2);
  }
  return Rational::decimal(digits, exponent);
}

// A row's tokens: one character each, but for numbers and the bars of stacked fractions.
struct Token {
  std::string text;  // "+", "ｘ", "=", "(", "約", ...; "n" for a number ("nE" with an
                     // exponent), "bar" for a fraction
  Rational value;    // of a number or a fraction
  Rational den;      // of a fraction
};

// The non-blank cells of `row` from `from` to `to`.
std::string cellsText(const std::vector<std::string>& row, size_t from, size_t to) {
  std::string out;
  for (size_t k = from; k < to; ++k) {
    if (cellAt(row, k) != " ") out += cellAt(row, k);
  }
  return out;
}

// Tokens of the band on `main` from column `from`, a stacked fraction's numerator on
// `above` from its bar's first column and its denominator on `below` ending under the last.
bool tokenize(const std::string& above, const std::string& main, const std::string& below,
              size_t from, std::vector<Token>& out) {
  const auto a = exact::columnsOf(above);
  const auto m = exact::columnsOf(main);
  const auto b = exact::columnsOf(below);
  for (size_t k = from; k < m.size();) {
    const std::string& s = m[k];
    if (s == " " || s.empty()) {
      ++k;
      continue;
    }
    if (s == "-" && isNumberCell(cellAt(a, k))) {
      // The bar is as wide as the wider of the two, and a "-" may follow it.
      size_t end = k;
      while (cellAt(m, end) == "-" &&
             (isNumberCell(cellAt(a, end)) || isNumberCell(cellAt(b, end)))) {
        ++end;
      }
      if (isNumberCell(cellAt(b, end - 1))) {
        const auto num = numberValue(cellsText(a, k, end));
        const auto den = numberValue(cellsText(b, k, end));
        if (!num || !den || den->isZero()) return false;
        out.push_back({"bar", *num / *den, *den});
        k = end;
        continue;
      }
    }
    if (isNumberCell(s)) {
      size_t end = k;
      while (isNumberCell(cellAt(m, end))) ++end;
      const bool exponent = cellAt(m, end) == "E";
      if (exponent) end += 2;
      while (isNumberCell(cellAt(m, end))) ++end;
      const auto v = numberValue(cellsText(m, k, end));
      if (!v) return false;
      // Only an approximation may take the exponent form: no exact number is read from it.
      out.push_back({exponent ? "nE" : "n", *v, 1});
      k = end;
      continue;
    }
    out.push_back({s == "x" || s == "X" ? "ｘ" : s, 0, 1});
    ++k;
  }
  return true;
}

// The equation of a row's tokens: sums of signed products of numbers, fractions, "ｘ" and
// groups; "*", "/" or nothing between factors; signs in a row combine.
class RowParser {
 public:
  explicit RowParser(const std::vector<Token>& tokens) : t_(tokens) {}

  std::optional<ReadRow> parse() {
    ReadRow row;
    for (const Token& t : t_) {
      if (t.text == "bar") row.denominators.push_back(t.den);
    }
    const auto left = sum();
    if (!left || !take("=")) return std::nullopt;
    if (take("約")) {
      if (i_ + 1 != t_.size() && !(i_ + 2 == t_.size() && t_[i_].text == "-")) return std::nullopt;
      const bool negative = t_[i_].text == "-";
      if (negative) ++i_;
      if (t_[i_].text != "n" && t_[i_].text != "nE") return std::nullopt;
      const Rational v = negative ? -t_[i_].value : t_[i_].value;
      row.kind = ReadRow::kApproximation;
      row.about = static_cast<double>(v.num()) / static_cast<double>(v.den());
      return row;
    }
    const auto right = sum();
    if (!right || i_ != t_.size()) return std::nullopt;
    row.left = *left;
    row.right = *right;
    return row;
  }

 private:
  bool at(const char* text) const { return i_ < t_.size() && t_[i_].text == text; }
  bool take(const char* text) {
    if (!at(text)) return false;
    ++i_;
    return true;
  }
  // Signs in a row: whether they make a minus.
  bool signs() {
    bool negative = false;
    while (at("+") || at("-")) negative = negative != (t_[i_++].text == "-");
    return negative;
  }

  std::optional<Form> sum() {
    std::optional<Form> total;
    do {
      const bool negative = signs();
      const auto p = product();
      if (!p) return std::nullopt;
      total = (total ? *total : Form{}) + (negative ? -*p : *p);
    } while (at("+") || at("-"));
    return total;
  }

  std::optional<Form> product() {
    auto value = factor();
    while (value) {
      if (take("*")) {
        const bool negative = signs();
        const auto f = factor();
        if (!f || (!value->constant() && !f->constant())) return std::nullopt;
        value = times(*value, negative ? -*f : *f);
      } else if (take("/")) {
        const bool negative = signs();
        const auto f = factor();
        if (!f || !f->constant() || f->b.isZero()) return std::nullopt;
        const Rational d = negative ? -f->b : f->b;
        value = Form{value->a / d, value->b / d};
      } else if (at("n") || at("bar") || at("ｘ") || at("(")) {
        const auto f = factor();
        if (!f || (!value->constant() && !f->constant())) return std::nullopt;
        value = times(*value, *f);
      } else {
        break;
      }
    }
    return value;
  }

  static Form times(const Form& p, const Form& q) {
    return p.constant() ? Form{p.b * q.a, p.b * q.b} : Form{p.a * q.b, p.b * q.b};
  }

  std::optional<Form> factor() {
    if (i_ >= t_.size()) return std::nullopt;
    const Token& t = t_[i_];
    if (t.text == "n" || t.text == "bar") {
      ++i_;
      return Form{0, t.value};
    }
    if (take("ｘ")) return Form{1, 0};
    if (take("(")) {
      const auto inner = sum();
      if (!inner || !take(")")) return std::nullopt;
      return inner;
    }
    return std::nullopt;
  }

  const std::vector<Token>& t_;
  size_t i_ = 0;
};

// Where each step's heading ends; the row of terms follows it.
const char* const kHeadingEnds[] = {"一 次 方 程 式", "分配法則で",   "かっこをはずす",
                                    "倍して",         "分母をはらう", "移項する",
                                    "計算する",       "で割る",       "なので"};

// The column after the heading on `line`, or nothing when the line has none.
std::optional<size_t> headingEnd(const std::string& line, std::string* heading) {
  for (const char* end : kHeadingEnds) {
    const size_t at = line.find(end);
    if (at == std::string::npos) continue;
    *heading = line.substr(0, at + std::string(end).size());
    return exact::columnsOf(*heading).size();
  }
  return std::nullopt;
}

bool blankBefore(const std::string& line, size_t columns) {
  const auto cols = exact::columnsOf(line);
  for (size_t k = 0; k < columns && k < cols.size(); ++k) {
    if (cols[k] != " ") return false;
  }
  return true;
}

bool isAscii(const std::string& line) {
  for (const char ch : line) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

bool hasCellFrom(const std::string& line, size_t column) {
  const auto cols = exact::columnsOf(line);
  for (size_t k = column; k < cols.size(); ++k) {
    if (cols[k] != " " && !cols[k].empty()) return true;
  }
  return false;
}

// The rows of one solved equation.
struct Lesson {
  struct Row {
    size_t line = 0;
    std::string heading;
    std::optional<ReadRow> read;  // nothing when the row does not read as an equation
    bool blankAfterHeading = true;
    std::string terms;  // from the first cell of terms, when they are on this row alone
  };
  std::vector<Row> rows;
  bool tooManyDigits = false;
  bool closed = false;  // the closing dashes came
};

constexpr size_t kTermColumn = 30;
const std::string kDashes(79, '-');

Lesson readLesson(const std::vector<std::string>& lines) {
  Lesson lesson;
  size_t i = 0;
  while (i < lines.size() && lines[i].rfind("一 次 方 程 式", 0) != 0) ++i;
  auto line = [&](size_t k) { return k < lines.size() ? lines[k] : std::string(); };
  for (; i < lines.size(); ++i) {
    if (lines[i] == kDashes) {
      lesson.closed = true;
      break;
    }
    if (lines[i] == "error 桁数が多すぎます") lesson.tooManyDigits = true;
    std::string heading;
    const auto end = headingEnd(lines[i], &heading);
    if (!end) continue;
    Lesson::Row row;
    row.line = i;
    row.heading = heading;
    const auto cols = exact::columnsOf(lines[i]);
    size_t start = *end;
    while (start < cols.size() && cols[start] == " ") ++start;
    if (start >= cols.size()) {
      // A heading without its row of terms: the last before an error line.
      lesson.rows.push_back(row);
      continue;
    }
    row.blankAfterHeading = start == std::max(kTermColumn, *end + 1);
    const std::string rest = cellsText(cols, start, cols.size());
    if (rest == "不能" || rest == "不定") {
      row.read.emplace();
      row.read->kind = rest == "不能" ? ReadRow::kImpossible : ReadRow::kIndeterminate;
      lesson.rows.push_back(row);
      continue;
    }
    std::vector<Token> tokens;
    bool ok;
    if (heading == "一 次 方 程 式") {
      // The echo is the typed line, which goes on at column 0 of the next row when it
      // fills the row; a row of numerators or a heading may follow a full row as well.
      std::string typed = lines[i];
      for (size_t k = i; exact::columnsOf(line(k)).size() >= 79 &&
                         !blankBefore(line(k + 1), kTermColumn) && isAscii(line(k + 1));
           ++k) {
        typed += line(k + 1);
      }
      ok = tokenize("", typed, "", start, tokens);
    } else {
      ok = tokenize(line(i - 1), lines[i], line(i + 1), start, tokens);
      row.terms = lines[i].substr(row.heading.size());
      // A band that did not fit goes on at column 30 three rows down.
      for (size_t k = i;
           ok && blankBefore(line(k + 1), kTermColumn) && blankBefore(line(k + 2), kTermColumn) &&
           blankBefore(line(k + 3), kTermColumn) && hasCellFrom(line(k + 3), 0) &&
           line(k + 3) != kDashes;
           k += 3) {
        ok = tokenize(line(k + 2), line(k + 3), line(k + 4), kTermColumn, tokens);
        row.terms.clear();
      }
    }
    if (ok) row.read = RowParser(tokens).parse();
    lesson.rows.push_back(row);
  }
  return lesson;
}

// The solution set of a*x = b: one value, none or every x.
struct Solutions {
  enum Kind { kOne, kNone, kAll } kind;
  Rational x;
  bool operator==(const Solutions& o) const { return kind == o.kind && (kind != kOne || x == o.x); }
};

Solutions solutionsOf(const Form& left, const Form& right) {
  const Rational a = left.a - right.a;
  const Rational b = right.b - left.b;
  if (!a.isZero()) return {Solutions::kOne, b / a};
  return {b.isZero() ? Solutions::kAll : Solutions::kNone, 0};
}

std::string describe(const Solutions& s) {
  if (s.kind == Solutions::kNone) return "none";
  if (s.kind == Solutions::kAll) return "every x";
  return "x = " + number::toString(s.x);
}

std::string describe(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The equation that the parser reads from `typed` as the tutor's reader passes it on
// (folded, spaces dropped), as a line of working; nothing when it is refused.
std::optional<ReadRow> typedBack(const std::string& typed) {
  std::string line = typed;
  tutor::foldTypedLine(line);
  tutor::dropSpaces(line);
  testing_support::MemoryConsole mc;
  const auto table = tutor::parseEquation(mc.console(), line, tutor::LineKind::kWorking);
  if (!table) return std::nullopt;
  ReadRow read;
  for (const model::Term& t : table->terms()) {
    const auto part = [](number::Decimal d) {
      return d.isZero() ? Rational(1) : number::toRational(d);
    };
    const Rational factor = t.hasFactor() ? number::toRational(t.factor) : Rational(1);
    const Rational v = number::toRational(t.coef) * factor / (part(t.den) * part(t.groupDen));
    Form& side = t.side == model::Side::kLeft ? read.left : read.right;
    (t.isX ? side.a : side.b) += v;
  }
  return read;
}

TEST(RowProperty, EveryRowHasTheSolutionsOfTheTypedEquation) {
  equations::Generator gen(20270102, equations::awkward(3));
  constexpr int kEquations = 4000;
  int solved = 0;
  int rowsRead = 0;
  int rowsAfterClearing = 0;
  int rowsTypedBack = 0;
  int approximations = 0;
  int tooManyDigits = 0;
  int failures = 0;
  for (int n = 0; n < kEquations && failures < 5; ++n) {
    const equations::Generated g = gen.next();
    std::vector<std::string> lines;
    for (const auto& r : testing_support::typedRows(g.text + "\n")) {
      lines.push_back(r.text.substr(0, r.text.find_last_not_of(' ') + 1));
    }
    const Lesson lesson = readLesson(lines);
    const Form typedLeft{g.left.x, g.left.number};
    const Form typedRight{g.right.x, g.right.number};
    const Solutions expected = solutionsOf(typedLeft, typedRight);
    const std::string label = g.text + " (" + describe(expected) + ")\n" + describe(lines);
    // Refused lines (too many terms) have no lesson.
    if (lesson.rows.empty()) continue;
    ++solved;
    if (lesson.tooManyDigits) ++tooManyDigits;
    auto fail = [&](const std::string& why) {
      ++failures;
      ADD_FAILURE() << why << "\n" << label;
    };
    if (!lesson.closed) fail("no closing dashes");
    bool cleared = false;
    for (size_t k = 0; k < lesson.rows.size(); ++k) {
      const Lesson::Row& row = lesson.rows[k];
      const std::string where = "row " + std::to_string(row.line) + " (" + row.heading + "): ";
      const bool solving = row.heading.find("で割る") != std::string::npos;
      cleared = cleared || row.heading.find("分母をはらう") != std::string::npos;
      if (!row.blankAfterHeading) fail(where + "no blank between the heading and the row");
      if (!row.read) {
        // Only the step that formed a number too long for the screen has no row.
        if (!(lesson.tooManyDigits && k + 1 == lesson.rows.size())) fail(where + "unreadable");
        continue;
      }
      ++rowsRead;
      const ReadRow& r = *row.read;
      if (r.kind == ReadRow::kApproximation) {
        ++approximations;
        if (expected.kind != Solutions::kOne) {
          fail(where + "an approximation of no single answer");
          continue;
        }
        const double x =
            static_cast<double>(expected.x.num()) / static_cast<double>(expected.x.den());
        // Seven significant digits: within half a unit of the seventh.
        const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 6);
        if (std::fabs(r.about - x) > 0.5 * unit * 1.000001) fail(where + "approximation too far");
        if (!lesson.tooManyDigits) fail(where + "an approximation without the error line");
        continue;
      }
      if (r.kind != ReadRow::kEquation) {
        const Solutions::Kind verdict =
            r.kind == ReadRow::kImpossible ? Solutions::kNone : Solutions::kAll;
        if (expected.kind != verdict) fail(where + "wrong verdict");
        continue;
      }
      const Solutions shown = solutionsOf(r.left, r.right);
      if (!(shown == expected)) fail(where + "solutions " + describe(shown));
      // A row without a stacked fraction, typed back as it is shown, reads as it is; a
      // number written with an exponent is not one a student types.
      if (r.denominators.empty() && !row.terms.empty() && k > 0 &&
          row.terms.find('E') == std::string::npos) {
        const std::optional<ReadRow> back = typedBack(row.terms);
        ++rowsTypedBack;
        if (!back) {
          fail(where + "refused when typed back: " + row.terms);
        } else if (back->left.a != r.left.a || back->left.b != r.left.b ||
                   back->right.a != r.right.a || back->right.b != r.right.b) {
          fail(where + "read otherwise when typed back: " + row.terms);
        }
      }
      if (cleared && !solving) {
        ++rowsAfterClearing;
        for (const Rational& d : r.denominators) {
          if (d.isWhole()) fail(where + "a whole denominator after clearing");
        }
      }
    }
    // The lesson ends in the answer: x = a number or a fraction, 約 with the error line, a
    // verdict, or the error line.
    const Lesson::Row& last = lesson.rows.back();
    if (!lesson.tooManyDigits && last.read && last.read->kind == ReadRow::kEquation) {
      const ReadRow& r = *last.read;
      if (!(r.left.a == 1 && r.left.b.isZero() && r.right.a.isZero())) fail("no answer row");
    }
  }
  EXPECT_EQ(failures, 0);
  RecordProperty("solved", solved);
  RecordProperty("rowsRead", rowsRead);
  RecordProperty("rowsAfterClearing", rowsAfterClearing);
  RecordProperty("rowsTypedBack", rowsTypedBack);
  EXPECT_GT(rowsTypedBack, solved);
  RecordProperty("approximations", approximations);
  RecordProperty("tooManyDigits", tooManyDigits);
  std::printf(
      "%d equations solved, %d rows read (%d after clearing), %d approximations, "
      "%d ended in the error line\n",
      solved, rowsRead, rowsAfterClearing, approximations, tooManyDigits);
  EXPECT_GT(solved, kEquations * 9 / 10);
  EXPECT_LE(tooManyDigits * 100, solved * 3) << tooManyDigits << " of " << solved;
}

}  // namespace
