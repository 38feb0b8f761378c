// Reading a refusal back: the typed lines parsed here, the message matched against the
// forms practice mode writes, and each fact it states recomputed exactly.
#include "claims_fixture.h"

#include <optional>
#include <vector>

#include "steps/exact.h"

namespace claims {

namespace {

using exact::Int;
using exact::Rational;

const std::string kX = "ｘ";
const std::string kTimes = "×";
const std::string kDivided = "÷";

// A term as typed: its coefficient with its sign and its denominator (0 for none), and
// its value in the line (with its bracket's factor and divisor).
struct Term {
  bool isX = false;
  Rational coef;
  Rational den;
  bool right = false;
  int bracket = -1;
  Rational value;
  bool operator==(const Term&) const = default;
};
struct Bracket {
  Rational factor{1, 1};
  Rational divisor;  // 0 for none
  std::vector<int> terms;
};
struct Line {
  std::vector<Term> terms;
  std::vector<Bracket> brackets;
};

bool isDigit(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// A decimal at `pos` ("12", "0.5", "1E-05"); nothing when there is none.
std::optional<Rational> number(const std::string& s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && isDigit(s[pos])) ++pos;
  if (pos == start) return std::nullopt;
  Rational v = exact::decimal(s.substr(start, pos - start));
  if (pos < s.size() && s[pos] == 'E') {
    ++pos;
    const bool negative = pos < s.size() && s[pos] == '-';
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    int e = 0;
    for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos) e = e * 10 + (s[pos] - '0');
    if (e > 30) return std::nullopt;
    for (int i = 0; i < e; ++i) v = negative ? v / Rational(10, 1) : v * Rational(10, 1);
  }
  return v;
}

bool isXAt(const std::string& s, size_t& pos) {
  if (pos < s.size() && (s[pos] == 'x' || s[pos] == 'X')) return ++pos, true;
  if (s.compare(pos, kX.size(), kX) == 0) return pos += kX.size(), true;
  return false;
}

// A sign, a number, "x", "/" and a number, at `pos`: the term's shape (value unset).
std::optional<Term> termAt(const std::string& s, size_t& pos, bool signRequired) {
  Term t;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    negative = s[pos++] == '-';
  } else if (signRequired) {
    return std::nullopt;
  }
  const std::optional<Rational> coef = number(s, pos);
  if (pos < s.size() && s[pos] == '*') ++pos;
  t.isX = isXAt(s, pos);
  if (!coef && !t.isX) return std::nullopt;
  t.coef = coef ? *coef : Rational(1, 1);
  if (negative) t.coef = Rational() - t.coef;
  if (pos < s.size() && s[pos] == '/') {
    ++pos;
    const std::optional<Rational> den = number(s, pos);
    if (!den) return std::nullopt;
    t.den = *den;
    // "3/4x", "3/4*x": the x after the denominator.
    if (!t.isX) {
      const size_t at = pos;
      if (pos < s.size() && s[pos] == '*') ++pos;
      t.isX = isXAt(s, pos);
      if (!t.isX) pos = at;
    }
  }
  return t;
}

// Whether a term ends at `pos`: the end, or a sign, "=" or ")" next.
bool endsTerm(const std::string& s, size_t pos) {
  return pos >= s.size() || s[pos] == '+' || s[pos] == '-' || s[pos] == '=' || s[pos] == ')';
}

Rational inner(const Term& t) { return t.den.isZero() ? t.coef : t.coef / t.den; }

// A typed line in the input syntax; nothing for a form this reader does not know.
std::optional<Line> parseLine(const std::string& s) {
  Line line;
  bool right = false;
  size_t pos = 0;
  while (pos < s.size()) {
    if (s[pos] == '=') {
      right = true;
      ++pos;
      continue;
    }
    const size_t start = pos;
    bool negative = false;
    if (s[pos] == '+' || s[pos] == '-') negative = s[pos++] == '-';
    const std::optional<Rational> factor = number(s, pos);
    // A divisor typed before the bracket: "3/4*(x+1)".
    std::optional<Rational> before;
    if (factor && pos < s.size() && s[pos] == '/') {
      ++pos;
      before = number(s, pos);
    }
    if (pos < s.size() && s[pos] == '*') ++pos;
    if (pos < s.size() && s[pos] == '(') {
      Bracket b;
      b.factor = factor ? *factor : Rational(1, 1);
      if (negative) b.factor = Rational() - b.factor;
      if (before) b.divisor = *before;
      ++pos;
      for (bool first = true; pos < s.size() && s[pos] != ')'; first = false) {
        std::optional<Term> t = termAt(s, pos, !first);
        if (!t || !endsTerm(s, pos) || s[pos] == '=') return std::nullopt;
        t->right = right;
        t->bracket = static_cast<int>(line.brackets.size());
        b.terms.push_back(static_cast<int>(line.terms.size()));
        line.terms.push_back(*t);
      }
      if (pos >= s.size()) return std::nullopt;
      ++pos;
      if (pos < s.size() && s[pos] == '/') {
        ++pos;
        const std::optional<Rational> d = number(s, pos);
        if (!d) return std::nullopt;
        b.divisor = b.divisor.isZero() ? *d : b.divisor * *d;
      }
      if (!endsTerm(s, pos) || (pos < s.size() && s[pos] == ')')) return std::nullopt;
      for (const int i : b.terms) {
        Term& t = line.terms[static_cast<size_t>(i)];
        t.value = inner(t) * b.factor;
        if (!b.divisor.isZero()) t.value = t.value / b.divisor;
      }
      line.brackets.push_back(b);
      continue;
    }
    pos = start;
    std::optional<Term> t = termAt(s, pos, false);
    if (!t || !endsTerm(s, pos) || (pos < s.size() && s[pos] == ')')) return std::nullopt;
    t->right = right;
    t->value = inner(*t);
    line.terms.push_back(*t);
  }
  return line;
}

// A term of a message: "+7ｘ", "ｘ/2", "(-3)", "1/3"; nothing for another text.
std::optional<Term> messageTerm(std::string s) {
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  size_t pos = 0;
  std::optional<Term> t = termAt(s, pos, false);
  if (!t || pos != s.size()) return std::nullopt;
  t->value = inner(*t);
  return t;
}

// The terms of a sum written in a message, "ｘ+1", "3ｘ+3", "12-5".
std::optional<std::vector<Term>> messageSum(const std::string& s) {
  std::vector<Term> out;
  size_t pos = 0;
  while (pos < s.size()) {
    std::optional<Term> t = termAt(s, pos, !out.empty());
    if (!t) return std::nullopt;
    t->value = inner(*t);
    out.push_back(*t);
  }
  return out;
}

bool sameShape(const Term& a, const Term& b) {
  return a.isX == b.isX && a.coef == b.coef && a.den == b.den;
}

// The part of `s` after `prefix` and before `stop` (from `pos` on), moving pos past stop.
std::optional<std::string> take(const std::string& s, size_t& pos, const std::string& stop) {
  const size_t end = s.find(stop, pos);
  if (end == std::string::npos) return std::nullopt;
  std::string part = s.substr(pos, end - pos);
  pos = end + stop.size();
  return part;
}

struct Lines {
  Line before;
  Line line;
};

// Whether `t` names a term of `line` as typed.
bool typedIn(const Line& line, const Term& t) {
  for (const Term& u : line.terms) {
    if (sameShape(u, t)) return true;
  }
  return false;
}

// The numbers that clear the line's denominators: the least common multiple of its
// values' denominators and of its denominators as typed, and the powers of ten up to 10^8.
std::vector<Rational> multipliers(const Line& line) {
  Int lcm = 1;
  for (const Term& t : line.terms) lcm = lcm / exact::gcd(lcm, t.value.q) * t.value.q;
  Int typed = 1;
  for (const Term& t : line.terms) {
    if (!t.den.isZero() && t.den.q == 1) typed = typed / exact::gcd(typed, t.den.p) * t.den.p;
  }
  for (const Bracket& b : line.brackets) {
    if (!b.divisor.isZero() && b.divisor.q == 1) {
      typed = typed / exact::gcd(typed, b.divisor.p) * b.divisor.p;
    }
  }
  std::vector<Rational> out = {Rational(lcm, 1), Rational(typed, 1)};
  Int ten = 1;
  for (int i = 0; i < 8; ++i) out.push_back(Rational(ten *= 10, 1));
  return out;
}
bool isMultiplier(const Line& line, const Rational& k) {
  for (const Rational& m : multipliers(line)) {
    if (m == k) return true;
  }
  return false;
}

// a and b of a line a x = b (either way round).
std::optional<std::pair<Rational, Rational>> division(const Line& line) {
  Rational x[2];
  Rational n[2];
  for (const Term& t : line.terms) (t.isX ? x : n)[t.right] = (t.isX ? x : n)[t.right] + t.value;
  if (n[0].isZero() && x[1].isZero()) return std::pair{x[0], n[1]};
  if (n[1].isZero() && x[0].isZero()) return std::pair{x[1], n[0]};
  return std::nullopt;
}

// Whether a move step may take `t`: a term outside a bracket, or in one with neither a
// factor nor a divisor.
bool movable(const Line& line, const Term& t) {
  if (t.bracket < 0) return true;
  const Bracket& b = line.brackets[static_cast<size_t>(t.bracket)];
  return b.factor == Rational(1, 1) && b.divisor.isZero();
}

// Left minus right, as a x + b.
exact::Linear difference(const Line& line) {
  exact::Linear d;
  for (const Term& t : line.terms) {
    const Rational v = t.right ? Rational() - t.value : t.value;
    d += t.isX ? exact::Linear{v, {}} : exact::Linear{{}, v};
  }
  return d;
}

// Splits `s` at each `separator`.
std::vector<std::string> split(const std::string& s, const std::string& separator) {
  std::vector<std::string> out;
  size_t pos = 0;
  for (size_t at; (at = s.find(separator, pos)) != std::string::npos; pos = at + separator.size()) {
    out.push_back(s.substr(pos, at - pos));
  }
  out.push_back(s.substr(pos));
  return out;
}

// "A と B を移項するときは符号を変えます（A → -A、B → -B）": each a term of the line
// before outside a bracket with a factor or divisor, and the line before with those
// moved with their signs kept (whatever else moved) is the student's line: left minus
// right is the line before's less twice each on the left and more twice each on the
// right, the sides as they are or swapped.
std::string transposed(const Lines& l, const std::string& m) {
  size_t pos = 0;
  const auto list = take(m, pos, " を移項するときは符号を変えます（");
  const auto arrows = take(m, pos, "）");
  if (!list || !arrows || pos != m.size()) return "unread: " + m;
  const std::vector<std::string> terms = split(*list, " と ");
  const std::vector<std::string> changes = split(*arrows, "、");
  if (terms.size() != changes.size()) return "unread: " + m;
  std::vector<Term> named;
  for (size_t i = 0; i < terms.size(); ++i) {
    const std::vector<std::string> arrow = split(changes[i], " → ");
    const auto ta = messageTerm(terms[i]);
    const auto tc = arrow.size() == 2 ? messageTerm(arrow[1]) : std::nullopt;
    if (!ta || !tc || arrow[0] != terms[i]) return "unread terms: " + m;
    if (!(tc->coef == Rational() - ta->coef) || !(tc->den == ta->den) || tc->isX != ta->isX) {
      return arrow[1] + " is not " + terms[i] + " with its sign changed";
    }
    named.push_back(*ta);
  }
  // Each named term is one of the line before's of its shape: any such choice will do.
  const exact::Linear got = difference(l.line);
  std::vector<bool> taken(l.before.terms.size());
  const auto explains = [&](const auto& self, size_t i, exact::Linear wrong) -> bool {
    if (i == named.size()) {
      return got == wrong || got == exact::Linear{Rational() - wrong.a, Rational() - wrong.b};
    }
    for (size_t u = 0; u < l.before.terms.size(); ++u) {
      const Term& t = l.before.terms[u];
      if (taken[u] || !sameShape(t, named[i]) || !movable(l.before, t)) continue;
      const Rational twice = t.value + t.value;
      exact::Linear moved = wrong;
      Rational& part = t.isX ? moved.a : moved.b;
      part = part + (t.right ? twice : Rational() - twice);
      taken[u] = true;
      const bool found = self(self, i + 1, moved);
      taken[u] = false;
      if (found) return true;
    }
    return false;
  };
  if (explains(explains, 0, difference(l.before))) return {};
  return *list + " moved with the signs kept do not give the student's line";
}

std::string bracketFactor(const Lines& l, const std::string& m) {
  size_t pos = 0;
  const auto k = take(m, pos, " をかけます（");
  const auto t = take(m, pos, " にもかけます）");
  if (!k || !t || pos != m.size()) return "unread: " + m;
  const auto tk = messageTerm(*k);
  const auto tt = messageTerm(*t);
  if (!tk || !tt) return "unread terms: " + m;
  for (const Bracket& b : l.before.brackets) {
    if (!(b.factor == tk->value)) continue;
    for (const int i : b.terms) {
      if (sameShape(l.before.terms[static_cast<size_t>(i)], *tt)) return {};
    }
  }
  return *k + " and " + *t + " are no bracket's factor and term";
}

std::string bothSides(const Lines& l, const std::string& m) {
  size_t pos = 0;
  const auto k = take(m, pos, " 倍するときは、すべての項に ");
  const auto k2 = take(m, pos, " をかけます（");
  const auto t = take(m, pos, " にもかけます）");
  if (!k || !k2 || !t || *k != *k2 || pos != m.size()) return "unread: " + m;
  const auto tk = messageTerm(*k);
  const auto tt = messageTerm(*t);
  if (!tk || !tt) return "unread terms: " + m;
  if (!isMultiplier(l.before, tk->value)) return *k + " clears no denominator";
  if (!typedIn(l.before, *tt)) return *t + " is no term of the line before";
  return {};
}

std::string divided(const Lines& l, const std::string& m, bool sign) {
  size_t pos = 0;
  const auto a = take(m, pos, sign ? " で割ると符号が変わります（" : " で割ります（");
  const auto b = take(m, pos, kDivided);
  const auto a2 = take(m, pos, "）");
  if (!a || !b || !a2 || pos != m.size()) return "unread: " + m;
  const auto ta = messageTerm(*a);
  const auto tb = messageTerm(*b);
  const auto ta2 = messageTerm(*a2);
  if (!ta || !tb || !ta2 || !(ta->value == ta2->value)) return "unread terms: " + m;
  const auto d = division(l.before);
  if (!d || !(d->first == ta->value) || !(d->second == tb->value)) {
    return *a + " and " + *b + " are not the line before's coefficient and number";
  }
  return {};
}

// "A×B は C", "A÷B は C", "T+U は V": the result exact, the operands the lines' or the
// step's own.
std::string computed(const Lines& l, const std::string& m) {
  size_t pos = 0;
  const auto e = take(m, pos, " は ");
  const auto r = take(m, pos, " です");
  if (!e || !r || pos != m.size()) return "unread: " + m;
  const auto result = messageTerm(*r);
  if (!result) return "unread result: " + m;
  for (const std::string& op : {kTimes, kDivided}) {
    const size_t at = e->find(op);
    if (at == std::string::npos) continue;
    const auto p = messageTerm(e->substr(0, at));
    const auto q = messageTerm(e->substr(at + op.size()));
    if (!p || !q || p->isX) return "unread operands: " + m;
    const Rational v = op == kTimes ? p->value * q->value : p->value / q->value;
    if (!(v == result->value) || q->isX != result->isX) return *e + " is not " + *r;
    if (op == kDivided) {
      const auto d = division(l.before);
      if (!d || !(d->first == q->value) || !(d->second == p->value)) {
        return *e + " is not the line before's division";
      }
      return {};
    }
    bool factor = isMultiplier(l.before, p->value);
    for (const Bracket& b : l.before.brackets) factor = factor || b.factor == p->value;
    if (!factor) return e->substr(0, at) + " is not the step's number";
    if (!typedIn(l.before, *q)) return e->substr(at + op.size()) + " is no term as typed";
    return {};
  }
  const auto terms = messageSum(*e);
  if (!terms) return "unread sum: " + m;
  Rational sum;
  for (const Term& t : *terms) {
    if (t.isX != result->isX) return *e + " mixes kinds";
    sum = sum + t.value;
    bool found = false;
    for (const Line* line : {&l.before, &l.line}) {
      for (const Term& u : line->terms) {
        if (u.isX != t.isX) continue;
        for (const Rational& k : multipliers(l.before)) {
          found = found || u.value * k == t.value || u.value * k == Rational() - t.value;
        }
        found = found || u.value == t.value || u.value == Rational() - t.value;
      }
    }
    if (!found) return *e + " adds a term neither line has";
  }
  if (!(sum == result->value)) return *e + " is not " + *r;
  return {};
}

// "分子の N はひとまとまりです。F に K をかけると P = R".
std::string numerator(const Lines& l, const std::string& m) {
  size_t pos = 0;
  const auto n = take(m, pos, " はひとまとまりです。");
  const auto f = take(m, pos, " に ");
  const auto k = take(m, pos, " をかけると ");
  if (!n || !f || !k) return "unread: " + m;
  const std::string rest = m.substr(pos);
  const auto terms = messageSum(*n);
  const auto tk = messageTerm(*k);
  const size_t open = f->find('(');
  const std::string tail = ")/";
  const size_t close = f->find(tail);
  if (!terms || !tk || open == std::string::npos || close == std::string::npos ||
      f->substr(open + 1, close - open - 1) != *n) {
    return "unread: " + m;
  }
  const std::string prefix = f->substr(0, open);
  const auto divisor = messageTerm(f->substr(close + tail.size()));
  const auto factor = prefix.empty() ? Rational(1, 1)
                      : prefix == "-"
                          ? Rational(-1, 1)
                          : (messageTerm(prefix) ? messageTerm(prefix)->value : Rational());
  if (!divisor) return "unread fraction: " + m;
  const Bracket* found = nullptr;
  for (const Bracket& b : l.before.brackets) {
    if (b.terms.size() != terms->size() || !(b.factor == factor) ||
        !(b.divisor == divisor->value)) {
      continue;
    }
    bool same = true;
    for (size_t j = 0; j < b.terms.size(); ++j) {
      same = same && sameShape(l.before.terms[static_cast<size_t>(b.terms[j])], (*terms)[j]);
    }
    if (same) found = &b;
  }
  if (found == nullptr) return *f + " is no fraction of the line before";
  if (!isMultiplier(l.before, tk->value)) return *k + " clears no denominator";
  const Rational by = tk->value * factor / divisor->value;
  if (by == Rational(1, 1)) return rest == *n ? "" : rest + " is not " + *n;
  const size_t equals = rest.find(" = ");
  if (equals == std::string::npos) return "unread product: " + m;
  const std::string head = rest.substr(0, rest.find('('));
  const Rational shown =
      head == "-" ? Rational(-1, 1) : (messageTerm(head) ? messageTerm(head)->value : Rational());
  if (!(shown == by) || rest.substr(head.size(), equals - head.size()) != "(" + *n + ")") {
    return rest + " is not " + *f + " times " + *k;
  }
  const auto product = messageSum(rest.substr(equals + 3));
  if (!product || product->size() != terms->size()) return "unread product: " + m;
  for (size_t j = 0; j < terms->size(); ++j) {
    const Term& t = (*terms)[j];
    const Term& p = (*product)[j];
    if (p.isX != t.isX || !(p.value == t.value * by)) return rest + " is not exact";
  }
  return {};
}

// The claims of one message (after "✕ ").
std::string check(const Lines& l, const std::string& m) {
  const auto after = [&](const std::string& prefix) -> std::optional<std::string> {
    if (!m.starts_with(prefix)) return std::nullopt;
    return m.substr(prefix.size());
  };
  if (m == "前の式と解が変わっています") return {};
  if (m == "-( ) をはずすときは、かっこの中のすべての項の符号を変えます") {
    for (const Bracket& b : l.before.brackets) {
      if (b.factor == Rational(-1, 1)) return {};
    }
    return "the line before has no -( )";
  }
  if (auto r = after("分子の ")) return numerator(l, *r);
  if (auto r = after("かっこの中のすべての項に ")) return bracketFactor(l, *r);
  if (auto r = after("符号を見直しましょう。")) return computed(l, *r);
  if (auto r = after("計算を見直しましょう。")) return computed(l, *r);
  if (auto r = after("両辺を")) {
    if (auto d = after("両辺をｘの係数 ")) return divided(l, *d, false);
    return bothSides(l, r->substr(1));
  }
  if (m.find(" を移項するときは") != std::string::npos) return transposed(l, m);
  if (m.find(" で割ると符号が変わります") != std::string::npos) return divided(l, m, true);
  size_t pos = 0;
  if (m.ends_with(" が消えています")) {
    const auto t = messageTerm(*take(m, pos, " が消えています"));
    if (!t) return "unread: " + m;
    return typedIn(l.before, *t) ? "" : m + ": no term of the line before";
  }
  if (m.ends_with(" はまとめられません")) {
    const auto a = take(m, pos, " と ");
    const auto b = take(m, pos, " はまとめられません");
    const auto ta = a ? messageTerm(*a) : std::nullopt;
    const auto tb = b ? messageTerm(*b) : std::nullopt;
    if (!ta || !tb) return "unread: " + m;
    for (const Term& u : l.before.terms) {
      for (const Term& w : l.before.terms) {
        if (sameShape(u, *ta) && sameShape(w, *tb) && u.right == w.right && u.isX != w.isX) {
          return {};
        }
      }
    }
    return m + ": not an x term and a number of a side of the line before";
  }
  return "unread: " + m;
}

}  // namespace

bool readable(const std::string& line) {
  // Numbers of at most nine characters, which this reader's 128-bit arithmetic holds with
  // room for what the messages compute from them.
  size_t run = 0;
  for (const char c : line) {
    run = isDigit(c) ? run + 1 : 0;
    if (run > 9) return false;
  }
  return parseLine(line).has_value();
}

std::string falseClaim(const std::string& before, const std::string& line,
                       const std::string& message) {
  const std::string cross = "✕ ";
  if (!message.starts_with(cross)) return "not a refusal: " + message;
  const std::optional<Line> b = parseLine(before);
  const std::optional<Line> n = parseLine(line);
  if (!b || !n) return "lines the reader cannot parse: " + before + " / " + line;
  // Each row break stood for a space the row's end left out, or for nothing: the message
  // holds when one reading of it does.
  std::vector<std::string> readings = {""};
  for (const char c : message.substr(cross.size())) {
    if (c != '\n') {
      for (std::string& r : readings) r += c;
      continue;
    }
    const size_t count = readings.size();
    for (size_t i = 0; i < count; ++i) readings.push_back(readings[i] + " ");
  }
  std::string wrong;
  for (const std::string& r : readings) {
    wrong = check({*b, *n}, r);
    if (wrong.empty()) return "";
  }
  return wrong + " (" + before + " -> " + line + ": " + message + ")";
}

}  // namespace claims
