// The equation parser: one left-to-right pass over the typed line that stores every term
// in the table, then the checks on the equation as a whole.
#include "tutor/parser.h"

#include <string>
#include <string_view>

#include "number/decimal.h"
#include "number/number_text.h"
#include "number/numbers.h"
#include "render/render.h"
#include "screen/text.h"
#include "tutor/scan_chars.h"

namespace tutor {

namespace {

using number::Decimal;

constexpr std::string_view kZeroDivisor = "error 0 では割れない";
constexpr std::string_view kBareSign = "error + か - の後に項がない";
constexpr std::string_view kMisplacedStar = "error * は 2*x や 3*(x+1) のように書きます";

// "２分の１": `ascii`, a number text, in full-width digits and point.
std::string fullWidth(std::string_view ascii) {
  std::string out;
  for (const char ch : ascii) screen::appendUtf8(out, U'\uFF00' + static_cast<char32_t>(ch - 0x20));
  return out;
}

// "error 1/2x が ２分の１ｘ なら x/2 か 1/2*x と書きます": the two ways to write the
// fraction num/den of x that `num`/`den` `letter` may have meant.
std::string fractionHint(Decimal num, Decimal den, char letter) {
  const std::string n = render::numberText(num);
  const std::string d = render::numberText(den);
  const std::string over = num == 1 ? "x/" + d : n + "x/" + d;
  return "error " + n + "/" + d + letter + " が " + fullWidth(d) + "分の" + fullWidth(n) +
         "ｘ なら " + over + " か " + n + "/" + d + "*x と書きます";
}

using model::Side;
using model::TermTable;
using scan::CharClass;
using scan::classOf;
using scan::TermText;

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
  bool takeVariable(char letter);
  bool takeStar(const char* p);
  bool takeFactor();
  bool takeSpace(const char* p);
  bool divisorMissing() const;
  bool endText(CharClass cls);
  bool storeText(bool chained);
  bool storeNumberTerm();
  bool storeXTerm();
  // Inlined into its two callers: a call costs as much as its few stores.
  [[gnu::always_inline]] inline void storeTerm(Decimal coef, bool isX);
  void storeFactor();
  bool takeDivisor(bool chained);
  bool openGroup();
  bool closeGroup();
  bool hasRoom();
  bool convert(Decimal& value);
  // The errors are kept apart from the paths every accepted line takes.
  [[gnu::cold]] bool invalidCharacter(const char* p);
  [[gnu::cold]] bool letterInDenominator(char letter);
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
  // A number and "*" before a number (3*2, 2*3x): the term being read gets productFactor_
  // as its pending factor, as the steps write such a term.
  bool factorPending_ = false;
  Decimal productFactor_ = 0;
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
      return takeVariable(*p);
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
  if (factorPending_) return scanError(kMisplacedStar);
  if (afterTerm_) return scanError("error 項の間に + か - がない");
  if (groupCounter_ > 0) return scanError("error かっこは１重のみ");
  if (slashPending_) return scanError("error 分母にかっこはこない");
  return openGroup();
}

bool Scan::takeVariable(char letter) {
  if (afterTerm_) return scanError("error 項の間に + か - がない");
  if (slashPending_) return letterInDenominator(letter);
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
  const bool hasNext = next < line_.data() + line_.size();
  const bool beforeProduct = hasNext && (*next == 'x' || *next == 'X' || *next == '(');
  if (hasNext && classOf(*next) == CharClass::kNumber && !slashPending_ &&
      !termText_.digits().empty()) {
    return takeFactor();
  }
  if (factorPending_) return scanError(kMisplacedStar);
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

// The number before "*" is the pending factor of the term that the number after it starts;
// not inside a group, whose terms have the group's, nor twice for one term.
bool Scan::takeFactor() {
  if (factorPending_ || groupCounter_ > 0) return scanError(kMisplacedStar);
  if (!convert(productFactor_)) return false;
  factorPending_ = true;
  termText_.clear();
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
  // The character in 「」, so that a blank or a bracket of its own is seen for what it is.
  console_.write("error 文字「");
  console_.write(screen::visibleText(ch));
  return scanError("」がある");
}

// A letter after a divisor: after a number over a number typed as such (1/2x), how ½x is
// written, where that fits a row.
bool Scan::letterInDenominator(char letter) {
  scanError("error 分母に文字はこない");
  if (t_.termCount == 0 || groupClosed_ || termText_.sign() != 0) return false;
  const model::Term& numerator = t_.at(t_.termCount - 1);
  const number::NumberReading den = number::readNumber(termText_.digits());
  const bool product = numerator.groupPos == 0 && numerator.hasFactor();
  if (numerator.isX || product || !numerator.den.isZero() || den.tooManyDigits ||
      den.value.isZero()) {
    return false;
  }
  // One row, and numbers as typed, not in the exponent form of very large or small ones.
  const std::string hint = fractionHint(numerator.coef.magnitude(), den.value, letter);
  if (hint.find('E') == std::string::npos && screen::textWidth(hint) <= screen::kColumns) {
    reject(hint);
  }
  return false;
}

bool Scan::storeNumberTerm() {
  Decimal value = 0;
  if (!hasRoom() || !convert(value)) return false;
  storeTerm(value, false);
  if (factorPending_) [[unlikely]]
    storeFactor();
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
  if (factorPending_) [[unlikely]]
    storeFactor();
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

// The pending factor of a product goes to the term just stored.
void Scan::storeFactor() {
  model::Term& term = t_.at(t_.termCount - 1);
  term.factor = productFactor_;
  term.zeroFactor = productFactor_.isZero();
  factorPending_ = false;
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
