// The equation parser: one left-to-right pass over the typed line (with its closing "+")
// that stores every term in the table, then the checks on the equation as a whole.
#include "tutor/parser.h"

#include <cmath>
#include <string_view>

#include "console/numbers.h"
#include "console/text.h"
#include "steps/arithmetic.h"

namespace tutor {

namespace {

constexpr std::string_view kZeroDivisor = "error 0 では割れない";

bool isNumberChar(char32_t ch) { return (ch >= U'0' && ch <= U'9') || ch == U'.'; }
bool isSign(char32_t ch) { return ch == U'+' || ch == U'-'; }
bool isVariable(char32_t ch) { return ch == U'x' || ch == U'X'; }
// The characters that end the number text being collected.
bool completesText(char32_t ch) { return isSign(ch) || ch == U'=' || ch == U'/' || ch == U')'; }
// The text collected for the coefficient or divisor being read: at most one sign, then
// number characters. Those always stand together in the line (every other character
// ends the text or leaves only its sign), so the text keeps where they are.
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
  // Appends the number character at `at`, which follows the ones already there.
  void append(const char* at) {
    digits_ = digits_.empty() ? std::string_view(at, 1)
                              : std::string_view(digits_.data(), digits_.size() + 1);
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
  Scan(console::Console& c, std::string_view line, TermTable& t)
      : console_(c), line_(line), t_(t) {}

  // Examines the line and its closing "+" one character at a time; false when an error
  // stopped it.
  bool run();
  // The checks on the whole equation, each writing its own line when it fails.
  void finalChecks();
  // Whether an error line has been written.
  bool rejected() const { return rejected_; }

 private:
  bool examine(char32_t ch, const char* at);
  // A character other than a number character. Out of line, so that a number character,
  // the commonest, is taken in the scan's own loop without setting up for the actions.
  [[gnu::noinline]] bool examineOther(char32_t ch);
  bool misplaced(char32_t ch);
  bool dispatch(char32_t ch);
  bool storeNumberTerm();
  bool storeXTerm();
  bool takeDivisor(bool chained);
  bool openGroup();
  bool closeGroup();
  bool hasRoom();
  bool convert(float& value);
  // The errors are kept apart from the paths every accepted line takes.
  [[gnu::cold]] bool invalidCharacter(char32_t ch);
  [[gnu::cold]] bool scanError(std::string_view message);
  void reject(std::string_view message);

  console::Console& console_;
  // The typed line; a "+" after it completes its last term.
  std::string_view line_;
  TermTable& t_;
  bool rejected_ = false;
  TermText termText_;
  int currentSide_ = 0;
  bool slashPending_ = false;
  int groupCounter_ = 0;
  float groupFactor_ = 0;
  bool groupClosed_ = false;
  // The character examined before this one.
  char32_t previous_ = 0;
  // The "+" that closes the line is being examined.
  bool closing_ = false;
};

bool Scan::run() {
  for (size_t pos = 0; pos < line_.size();) {
    const char* const at = line_.data() + pos;
    const auto byte = static_cast<unsigned char>(*at);
    // ASCII, nearly every character of an equation, needs no decoding.
    const console::Decoded d =
        byte < 0x80 ? console::Decoded{byte, 1} : console::decodeAt(line_, pos);
    if (!examine(d.code, at)) return false;
    previous_ = d.code;
    pos += d.length;
  }
  closing_ = true;
  return examine(U'+', nullptr);
}

bool Scan::examine(char32_t ch, const char* at) {
  if (misplaced(ch)) return false;
  if (isNumberChar(ch)) {
    termText_.append(at);
    return true;
  }
  return examineOther(ch);
}

bool Scan::examineOther(char32_t ch) {
  const char sign = static_cast<char>(ch);
  if (isSign(ch) && !closing_) {
    // A sign of its own, a sign after "/" (the divisor's), or two signs in a row, which
    // combine as in arithmetic.
    if (termText_.empty()) {
      termText_.startWith(sign);
      return true;
    }
    if (termText_.isLoneSign()) {
      termText_.setSign((termText_.sign() == '-') == (sign == '-') ? '+' : '-');
      return true;
    }
  }
  if (isSign(ch) && termText_.empty() && !slashPending_) {
    termText_.startWith(sign);
    return true;
  }
  if (ch == U'(') return openGroup();
  // A "/" (and perhaps a sign) followed by neither a number character nor "(".
  if (slashPending_ && (termText_.empty() || termText_.isLoneSign())) {
    return scanError(kZeroDivisor);
  }
  if (termText_.empty() || !completesText(ch)) return dispatch(ch);
  if (!(slashPending_ ? takeDivisor(ch == U'/') : storeNumberTerm())) return false;
  if (isSign(ch)) {
    termText_.startWith(sign);
    return true;
  }
  termText_.clear();
  return dispatch(ch);
}

// The characters that cannot stand where they are, whatever else they would do; where
// one breaks two rules, the first listed here gives the message.
bool Scan::misplaced(char32_t ch) {
  if (ch == U'=' && currentSide_ == 1) return !scanError("error = が多すぎます");
  const bool afterTerm = isVariable(previous_) || previous_ == U')';
  if (afterTerm && (isNumberChar(ch) || ch == U'(' || isVariable(ch))) {
    return !scanError("error 項の間に + か - がない");
  }
  if (ch == U'=' && groupCounter_ > 0) return !scanError("error ) が足りない");
  if (ch == U'(' && groupCounter_ > 0) return !scanError("error かっこは１重のみ");
  if (isVariable(ch) && slashPending_) return !scanError("error 分母に文字はこない");
  if (ch == U'(' && slashPending_) return !scanError("error 分母にかっこはこない");
  return false;
}

bool Scan::dispatch(char32_t ch) {
  switch (ch) {
    case U'x':
    case U'X':
      return storeXTerm();
    case U'=':
      currentSide_ = 1;
      return true;
    case U'/':
      slashPending_ = true;
      return true;
    case U')':
      return closeGroup();
    default:
      return invalidCharacter(ch);
  }
}

bool Scan::invalidCharacter(char32_t ch) {
  // The line is left open: the next prompt continues it.
  console_.write("error 文字");
  console_.write(console::visibleText(ch));
  console_.write("がある");
  rejected_ = true;
  return false;
}

bool Scan::storeNumberTerm() {
  groupClosed_ = false;
  float value = 0;
  if (!hasRoom() || !convert(value)) return false;
  const int r = t_.termCount;
  t_.at(r).coef = value;
  if (groupCounter_ > 0) {
    t_.at(r).factor = groupFactor_;
    t_.at(r).groupPos = groupCounter_++;
  }
  t_.at(r).isX = false;
  t_.at(r).side = currentSide_ == 0 ? Side::kLeft : Side::kRight;
  ++t_.termCount;
  return true;
}

bool Scan::storeXTerm() {
  if (!hasRoom()) return false;
  float value = 1;
  if (termText_.isOnly('-')) {
    value = -1;
  } else if (!termText_.empty() && !termText_.isOnly('+') && !convert(value)) {
    return false;
  }
  const int r = t_.termCount;
  t_.at(r).coef = value;
  t_.at(r).groupPos = groupCounter_;
  if (groupCounter_ > 0) {
    ++groupCounter_;
    t_.at(r).factor = groupFactor_;
  }
  t_.at(r).isX = true;
  t_.at(r).side = currentSide_ == 0 ? Side::kLeft : Side::kRight;
  termText_.clear();
  groupClosed_ = false;
  ++t_.termCount;
  return true;
}

// A divisor goes to the term stored last, or to every term of the group just closed;
// divisors in a row (x/2/3) multiply, and a negative one leaves its sign in the
// coefficients, so that denominators stay positive.
bool Scan::takeDivisor(bool chained) {
  float d = 0;
  if (!convert(d)) return false;
  // A stored 0 would mean "no denominator", so 00, 0.0 or a lone "." must be refused
  // exactly like 0 itself.
  if (d == 0) return scanError(kZeroDivisor);
  const bool negative = d < 0;
  d = std::fabs(d);
  // The product is formed as the steps form theirs, so x/0.3/0.7 is over 0.21, not over
  // the binary 0.21000001 that the steps could not take for a decimal.
  auto divide = [&](model::Term& term, float& den) {
    if (negative) term.coef = term.coef == 0 ? 0.0f : -term.coef;
    if (den == 0) {
      den = d;
      return true;
    }
    try {
      den = steps::multiply(den, d);
    } catch (const console::OverflowError&) {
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
  float factor = 0;
  if (termText_.isOnly('+')) {
    factor = 1;
  } else if (termText_.isOnly('-')) {
    factor = -1;
  } else if (!termText_.empty()) {
    if (!convert(factor)) return false;
    if (factor == 0) factor = model::kZeroMultiplier;
  }
  groupFactor_ = factor;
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

// The value of termText; a number too long for single precision stops the scan.
bool Scan::convert(float& value) {
  const console::NumberReading number = console::readNumber(termText_.digits());
  value = termText_.sign() == '-' ? -number.value : number.value;
  if (std::isfinite(value) && !number.tooManyDigits) return true;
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

void Scan::finalChecks() {
  int xCount = 0;
  int rightCount = 0;
  for (int r = 0; r < t_.termCount; ++r) {
    if (t_.at(r).isX) ++xCount;
    if (t_.at(r).side == Side::kRight) ++rightCount;
  }
  if (currentSide_ == 0) reject("error = がない");
  if (xCount == 0) reject("error X または x がない");
  if (rightCount == 0) reject("error 右辺がない");
  if (rightCount == t_.termCount) reject("error 左辺がない");
  if (groupCounter_ > 0) reject("error ) が足りない");
}

}  // namespace

std::optional<model::TermTable> parseEquation(console::Console& c, std::string_view line) {
  std::optional<model::TermTable> table(std::in_place);
  Scan scan(c, line, *table);
  if (scan.run()) scan.finalChecks();
  if (scan.rejected()) table.reset();
  return table;
}

}  // namespace tutor
