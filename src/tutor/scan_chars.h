// What a character of a typed line is to the equation parser's scan, and the text it
// collects for a coefficient or a divisor.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tutor::scan {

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

}  // namespace tutor::scan
