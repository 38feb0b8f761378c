// The equation parser: one left-to-right pass over the typed line that stores every term
// in the table, then the checks on the equation as a whole.
#include "tutor/parser.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "number/decimal.h"
#include "number/number_text.h"
#include "number/numbers.h"
#include "screen/text.h"

namespace tutor {

namespace {

using number::Decimal;

constexpr std::string_view kZeroDivisor = "error 0 では割れない";
constexpr std::string_view kBareSign = "error + か - の後に項がない";
constexpr std::string_view kMisplacedStar = "error * は 2*x や 3*(x+1) のように書きます";

// What a character is to the scan. Every character of an equation is ASCII, so a table
// answers at once for those; any other character is kOther.
enum class CharClass : uint8_t {
  kOther,
  kNumber,  // a digit or "."
  kSign,    // "+" or "-"
  kVariable,
  kOpen,
  kClose,
  kEquals,
  kSlash,
  kStar,
  // A blank: the reader leaves one only where spaces stood between number characters.
  kSpace,
  kEnd,  // the end of the line, which completes its last term as a "+" would
};

constexpr std::array<CharClass, 128> kAsciiClasses = [] {
  std::array<CharClass, 128> classes{};
  for (char ch = '0'; ch <= '9'; ++ch) classes[ch] = CharClass::kNumber;
  classes['.'] = CharClass::kNumber;
  classes['+'] = classes['-'] = CharClass::kSign;
  classes['x'] = classes['X'] = CharClass::kVariable;
  classes['('] = CharClass::kOpen;
  classes[')'] = CharClass::kClose;
  classes['='] = CharClass::kEquals;
  classes['/'] = CharClass::kSlash;
  classes['*'] = CharClass::kStar;
  classes[' '] = CharClass::kSpace;
  return classes;
}();

CharClass classOf(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte < kAsciiClasses.size() ? kAsciiClasses[byte] : CharClass::kOther;
}

// The text collected for the coefficient or divisor being read: at most one sign, then
// one run of number characters, which the text keeps where it stands in the line (every
// character after a run ends the text or stops the scan, so no second run follows).
class TermText {
 public:
  bool empty() const { return sign_ == 0 && digits_.empty(); }
  // The text is this one sign and nothing else.
  bool isOnly(char sign) const { return sign_ == sign && digits_.empty(); }
  // A sign of its own: the sign of a term or divisor still to come.
  bool isLoneSign() const { return sign_ != 0 && digits_.empty(); }
  char sign() const { return sign_; }
  std::string_view digits() const { return digits_; }

  void startWith(char sign) {
    sign_ = sign;
    digits_ = {};
  }
  void setSign(char sign) { sign_ = sign; }
  // The run of number characters [begin, end).
  void setDigits(const char* begin, const char* end) {
    digits_ = std::string_view(begin, static_cast<size_t>(end - begin));
  }
  void clear() { startWith(0); }

 private:
  char sign_ = 0;
  std::string_view digits_;
};

using model::Side;
using model::TermTable;

// The state of one pass. Every action returns false when it stopped the scan.
class Scan {
 public:
  Scan(screen::Console& c, std::string_view line, TermTable& t) : console_(c), line_(line), t_(t) {}

  // Examines the line one character at a time, a run of number characters at once, then
  // its end; false when an error stopped it.
  bool run();
  // The checks on the whole equation, each writing its own line when it fails; an x term
  // is asked for only when `needsX`.
  void finalChecks(bool needsX);
  // Whether an error line has been written.
  bool rejected() const { return rejected_; }

 private:
  // The character at `p`, other than a number character. Each case makes the checks on
  // where the character stands before it acts; where one character breaks two rules, the
  // first of them gives the message.
  bool examine(CharClass cls, const char* p);
  bool takeSign(char sign);
  bool takeEquals();
  bool takeOpen();
  bool takeVariable();
  bool takeStar(const char* p);
  bool takeSpace(const char* p);
  bool divisorMissing() const;
  bool endText(CharClass cls);
  bool storeText(bool chained);
  bool storeNumberTerm();
  bool storeXTerm();
  // Inlined into its two callers: a call costs as much as its few stores.
  [[gnu::always_inline]] inline void storeTerm(Decimal coef, bool isX);
  bool takeDivisor(bool chained);
  bool openGroup();
  bool closeGroup();
  bool hasRoom();
  bool convert(Decimal& value);
  // The errors are kept apart from the paths every accepted line takes.
  [[gnu::cold]] bool invalidCharacter(const char* p);
  [[gnu::cold]] bool scanError(std::string_view message);
  void reject(std::string_view message);

  screen::Console& console_;
  std::string_view line_;
  TermTable& t_;
  bool rejected_ = false;
  TermText termText_;
  Side currentSide_ = Side::kLeft;
  bool slashPending_ = false;
  int groupCounter_ = 0;
  Decimal groupFactor_ = 0;
  bool groupZeroFactor_ = false;  // the group's multiplier was typed as 0
  bool groupClosed_ = false;
  // The group divisor that every term of the group being read starts with (3/4*(x+1)).
  Decimal groupDen_ = 0;
  // The character before this one was "x", "X" or ")": a term ended there.
  bool afterTerm_ = false;
  // A "*" after a number's divisor: the number stored last is the coefficient of the "x"
  // or the multiplier of the group that follows.
  bool productOfStored_ = false;
};

bool Scan::run() {
  const char* p = line_.data();
  const char* const end = p + line_.size();
  while (p < end) {
    const CharClass cls = classOf(*p);
    if (cls == CharClass::kNumber) {
      // Only the first number character of a run can stand where it must not (right
      // after a term): the rest of the run is taken with it.
      if (afterTerm_) return scanError("error 項の間に + か - がない");
      const char* const first = p;
      // A run holds at most one point, and a digit.
      int points = 0;
      do points += *p++ == '.';
      while (p < end && classOf(*p) == CharClass::kNumber);
      if (points != 0 && (points > 1 || p - first == 1)) {
        return scanError("error 小数点の書き方がおかしい");
      }
      termText_.setDigits(first, p);
      continue;
    }
    if (!examine(cls, p)) return false;
    // Every character but a number character is one byte here: any other stops the scan.
    ++p;
  }
  return endText(CharClass::kEnd);
}

bool Scan::examine(CharClass cls, const char* p) {
  switch (cls) {
    case CharClass::kSign:
      afterTerm_ = false;
      return takeSign(*p);
    case CharClass::kVariable:
      return takeVariable();
    case CharClass::kOpen:
      return takeOpen();
    case CharClass::kEquals:
      return takeEquals();
    case CharClass::kClose:
      afterTerm_ = true;
      return endText(CharClass::kClose);
    case CharClass::kSlash:
      afterTerm_ = false;
      return endText(CharClass::kSlash);
    case CharClass::kStar:
      return takeStar(p);
    case CharClass::kSpace:
      return takeSpace(p);
    default:
      return divisorMissing() ? scanError(kZeroDivisor) : invalidCharacter(p);
  }
}

bool Scan::takeEquals() {
  if (currentSide_ == Side::kRight) return scanError("error = が多すぎます");
  if (groupCounter_ > 0) return scanError("error ) が足りない");
  afterTerm_ = false;
  return endText(CharClass::kEquals);
}

bool Scan::takeOpen() {
  if (afterTerm_) return scanError("error 項の間に + か - がない");
  if (groupCounter_ > 0) return scanError("error かっこは１重のみ");
  if (slashPending_) return scanError("error 分母にかっこはこない");
  return openGroup();
}

bool Scan::takeVariable() {
  if (afterTerm_) return scanError("error 項の間に + か - がない");
  if (slashPending_) return scanError("error 分母に文字はこない");
  afterTerm_ = true;
  if (productOfStored_) {
    productOfStored_ = false;
    t_.at(t_.termCount - 1).isX = true;
    return true;
  }
  return storeXTerm();
}

// "*" stands between a number (perhaps with its divisor) and the "x" or the group that it
// multiplies; a number's divisor has been stored with the number, so the divisor is taken
// here, and the "x" or the group takes the number back.
bool Scan::takeStar(const char* p) {
  const char* const next = p + 1;
  const bool beforeProduct =
      next < line_.data() + line_.size() && (*next == 'x' || *next == 'X' || *next == '(');
  const bool afterNumber =
      !termText_.digits().empty() &&
      (!slashPending_ || (!groupClosed_ && t_.termCount > 0 && !t_.at(t_.termCount - 1).isX));
  if (!beforeProduct || !afterNumber) return scanError(kMisplacedStar);
  if (!slashPending_) return true;
  if (!takeDivisor(false)) return false;
  termText_.clear();
  productOfStored_ = true;
  return true;
}

// A blank between two number characters splits a number; anywhere else the reader
// should have dropped it, and it is refused like any other character not in an equation.
bool Scan::takeSpace(const char* p) {
  const char* const end = line_.data() + line_.size();
  if (p > line_.data() && classOf(p[-1]) == CharClass::kNumber && p + 1 < end &&
      classOf(p[1]) == CharClass::kNumber) {
    return scanError("error 数の中に空白がある");
  }
  return divisorMissing() ? scanError(kZeroDivisor) : invalidCharacter(p);
}

// A sign of its own, a sign after "/" (the divisor's), or two signs in a row, which
// combine as in arithmetic; after a number, the sign of the next term.
bool Scan::takeSign(char sign) {
  if (termText_.empty()) {
    termText_.startWith(sign);
    return true;
  }
  if (termText_.isLoneSign()) {
    termText_.setSign((termText_.sign() == '-') == (sign == '-') ? '+' : '-');
    return true;
  }
  if (!storeText(false)) return false;
  termText_.startWith(sign);
  return true;
}

// A "/" (and perhaps a sign) followed by neither a number character nor "(".
bool Scan::divisorMissing() const { return slashPending_ && termText_.digits().empty(); }

// "=", "/", ")" or the end of the line: the text collected so far is a term or a divisor.
// A group holds a term, and a sign is followed by one.
bool Scan::endText(CharClass cls) {
  if (divisorMissing()) return scanError(kZeroDivisor);
  if (cls == CharClass::kClose && groupCounter_ == 1 && termText_.digits().empty()) {
    return scanError("error かっこの中に項がない");
  }
  // A ")" with no group open keeps its own message.
  if (termText_.isLoneSign() && (cls != CharClass::kClose || groupCounter_ > 0)) {
    return scanError(kBareSign);
  }
  if (!termText_.empty()) {
    if (!storeText(cls == CharClass::kSlash)) return false;
    termText_.clear();
  }
  switch (cls) {
    case CharClass::kEquals:
      currentSide_ = Side::kRight;
      return true;
    case CharClass::kSlash:
      slashPending_ = true;
      return true;
    case CharClass::kClose:
      return closeGroup();
    default:
      return true;
  }
}

// The text collected: the divisor after a "/" (`chained`: another "/" follows it), or
// else a number term.
bool Scan::storeText(bool chained) {
  return slashPending_ ? takeDivisor(chained) : storeNumberTerm();
}

bool Scan::invalidCharacter(const char* p) {
  const char32_t ch = screen::decodeAt(line_, static_cast<size_t>(p - line_.data())).code;
  // The line is left open: the next prompt continues it.
  console_.write("error 文字");
  console_.write(screen::visibleText(ch));
  console_.write("がある");
  rejected_ = true;
  return false;
}

bool Scan::storeNumberTerm() {
  Decimal value = 0;
  if (!hasRoom() || !convert(value)) return false;
  storeTerm(value, false);
  return true;
}

bool Scan::storeXTerm() {
  if (!hasRoom()) return false;
  Decimal value = 1;
  if (termText_.isOnly('-')) {
    value = -1;
  } else if (!termText_.empty() && !termText_.isOnly('+') && !convert(value)) {
    return false;
  }
  storeTerm(value, true);
  termText_.clear();
  return true;
}

// The next row; the table comes zeroed, so only what is not 0 is written.
inline void Scan::storeTerm(Decimal coef, bool isX) {
  model::Term& term = t_.at(t_.termCount);
  term.coef = coef;
  if (groupCounter_ > 0) {
    term.factor = groupFactor_;
    term.zeroFactor = groupZeroFactor_;
    term.groupDen = groupDen_;
    term.groupPos = groupCounter_++;
  }
  term.isX = isX;
  term.side = currentSide_;
  ++t_.termCount;
  groupClosed_ = false;
}

// A divisor goes to the term stored last, or to every term of the group just closed;
// divisors in a row (x/2/3) multiply, and a negative one leaves its sign in the
// coefficients, so that denominators stay positive.
bool Scan::takeDivisor(bool chained) {
  Decimal d = 0;
  if (!convert(d)) return false;
  // A stored 0 would mean "no denominator", so 00, 0.0 or a lone "." must be refused
  // exactly like 0 itself.
  if (d.isZero()) return scanError(kZeroDivisor);
  const bool negative = d.isNegative();
  d = d.magnitude();
  // Divisors in a row multiply exactly; a product with too many digits is refused.
  auto divide = [&](model::Term& term, Decimal& den) {
    if (negative) term.coef = -term.coef;
    if (den.isZero()) {
      den = d;
      return true;
    }
    try {
      den = den * d;
    } catch (const number::OverflowError&) {
      return false;
    }
    return true;
  };
  bool fits = true;
  if (groupClosed_) {
    for (int r = t_.termCount - 1; r >= 0; --r) {
      model::Term& term = t_.at(r);
      if (term.groupPos > 0) fits = divide(term, term.groupDen) && fits;
      if (term.groupPos == 1) break;
    }
    // The next divisor of a chain belongs to the group too.
    groupClosed_ = chained;
  } else {
    if (t_.termCount == 0) return scanError("error / の前に項がない");
    model::Term& term = t_.at(t_.termCount - 1);
    fits = divide(term, term.den);
  }
  if (!fits) return scanError("error 桁数が多すぎます");
  slashPending_ = false;
  return true;
}

bool Scan::openGroup() {
  Decimal factor = 0;
  bool typed = !termText_.empty();
  groupDen_ = 0;
  if (productOfStored_) {
    // The number and its divisor stored last are the group's multiplier and divisor.
    productOfStored_ = false;
    model::Term& number = t_.at(--t_.termCount);
    factor = number.coef;
    groupDen_ = number.den;
    typed = true;
    number = model::Term();
  } else if (termText_.isOnly('+')) {
    factor = 1;
  } else if (termText_.isOnly('-')) {
    factor = -1;
  } else if (!termText_.empty()) {
    if (!convert(factor)) return false;
  }
  groupFactor_ = factor;
  groupZeroFactor_ = factor.isZero() && typed;
  groupCounter_ = 1;
  termText_.clear();
  return true;
}

bool Scan::closeGroup() {
  if (groupCounter_ == 0) return scanError("error ( がない");
  groupCounter_ = 0;
  groupClosed_ = true;
  return true;
}

bool Scan::hasRoom() {
  if (t_.termCount < TermTable::kRows) return true;
  return scanError("error 項が多すぎます");
}

// The value of termText; a number with too many digits stops the scan.
bool Scan::convert(Decimal& value) {
  const number::NumberReading number = number::readNumber(termText_.digits());
  value = termText_.sign() == '-' ? -number.value : number.value;
  if (!number.tooManyDigits) return true;
  return scanError("error 桁数が多すぎます");
}

bool Scan::scanError(std::string_view message) {
  reject(message);
  return false;
}

void Scan::reject(std::string_view message) {
  console_.write(message);
  console_.endLine();
  rejected_ = true;
}

void Scan::finalChecks(bool needsX) {
  int xCount = 0;
  int rightCount = 0;
  for (int r = 0; r < t_.termCount; ++r) {
    if (t_.at(r).isX) ++xCount;
    if (t_.at(r).side == Side::kRight) ++rightCount;
  }
  if (currentSide_ == Side::kLeft) reject("error = がない");
  if (needsX && xCount == 0) reject("error X または x がない");
  if (rightCount == 0) reject("error 右辺がない");
  if (rightCount == t_.termCount) reject("error 左辺がない");
  if (groupCounter_ > 0) reject("error ) が足りない");
}

}  // namespace

std::optional<model::TermTable> parseEquation(screen::Console& c, std::string_view line,
                                              LineKind kind) {
  std::optional<model::TermTable> table(std::in_place);
  Scan scan(c, line, *table);
  if (scan.run()) scan.finalChecks(kind == LineKind::kEquation);
  if (scan.rejected()) table.reset();
  return table;
}

}  // namespace tutor
