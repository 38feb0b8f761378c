// The equation parser: one left-to-right pass over the typed line (with its closing "+")
// that stores every term in the table, then the checks on the equation as a whole.
#include "tutor/parser.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/numbers.h"
#include "console/text.h"

namespace tutor {

namespace {

constexpr std::string_view kZeroDivisor = "error 0 では割れない";

bool isNumberChar(char32_t ch) { return (ch >= U'0' && ch <= U'9') || ch == U'.'; }
bool isSign(char32_t ch) { return ch == U'+' || ch == U'-'; }
// The characters that end the number text being collected.
bool completesText(char32_t ch) { return isSign(ch) || ch == U'=' || ch == U'/' || ch == U')'; }

using model::Side;
using model::TermTable;

// The state of one pass. Every action returns false when it stopped the scan.
class Scan {
 public:
  Scan(console::Console& c, std::string_view line, TermTable& t)
      : console_(c), scanText_(line), t_(t) {
    scanText_ += '+';
  }

  // Examines scanText one character at a time; false when an error stopped it.
  bool run();
  // The checks on the whole equation, each writing its own line when it fails.
  void finalChecks();
  // Whether an error line has been written.
  bool rejected() const { return rejected_; }

 private:
  bool examine(char32_t ch);
  bool dispatch(char32_t ch);
  bool storeNumberTerm();
  bool storeXTerm();
  bool takeDivisor();
  bool openGroup();
  bool closeGroup();
  bool hasRoom();
  bool convert(float& value);
  bool scanError(std::string_view message);
  void reject(std::string_view message);

  console::Console& console_;
  // The typed line followed by "+", which completes its last term.
  std::string scanText_;
  TermTable& t_;
  bool rejected_ = false;
  std::string termText_;
  int currentSide_ = 0;
  bool slashPending_ = false;
  int groupCounter_ = 0;
  float groupFactor_ = 0;
  bool groupClosed_ = false;
};

bool Scan::run() {
  const std::string_view text = scanText_;
  for (size_t pos = 0; pos < text.size();) {
    const console::Decoded d = console::decodeAt(text, pos);
    pos += d.length;
    if (!examine(d.code)) return false;
  }
  return true;
}

bool Scan::examine(char32_t ch) {
  if (isNumberChar(ch)) {
    termText_ += static_cast<char>(ch);
    return true;
  }
  if (isSign(ch) && termText_.empty() && !slashPending_) {
    termText_ = static_cast<char>(ch);
    return true;
  }
  if (ch == U'(') return openGroup();
  // A "/" followed by neither a number character nor "(".
  if (termText_.empty() && slashPending_) return scanError(kZeroDivisor);
  if (termText_.empty() || !completesText(ch)) return dispatch(ch);
  if (!(slashPending_ ? takeDivisor() : storeNumberTerm())) return false;
  if (isSign(ch)) {
    termText_ = static_cast<char>(ch);
    return true;
  }
  termText_.clear();
  return dispatch(ch);
}

bool Scan::dispatch(char32_t ch) {
  switch (ch) {
    case U'x':
    case U'X':
      if (slashPending_) return scanError("error 分母に文字はこない");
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
      // The line is left open: the next prompt continues it.
      console_.write("error 文字");
      console_.write(console::visibleText(ch));
      console_.write("がある");
      rejected_ = true;
      return false;
  }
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
  if (termText_ == "-") {
    value = -1;
  } else if (!termText_.empty() && termText_ != "+" && !convert(value)) {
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

bool Scan::takeDivisor() {
  float d = 0;
  if (!convert(d)) return false;
  // A stored 0 would mean "no denominator", so 00, 0.0 or a lone "." must be refused
  // exactly like 0 itself.
  if (d == 0) return scanError(kZeroDivisor);
  if (groupClosed_) {
    for (int r = t_.termCount - 1; r >= 0; --r) {
      if (t_.at(r).groupPos > 0) t_.at(r).groupDen = d;
      if (t_.at(r).groupPos == 1) break;
    }
    groupClosed_ = false;
  } else {
    if (t_.termCount == 0) return scanError("error / の前に項がない");
    t_.at(t_.termCount - 1).den = d;
  }
  slashPending_ = false;
  return true;
}

bool Scan::openGroup() {
  float factor = 0;
  if (termText_ == "+") {
    factor = 1;
  } else if (termText_ == "-") {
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
  value = console::textValue(termText_);
  if (std::isfinite(value)) return true;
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
