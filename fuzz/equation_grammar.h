// The fuzz targets' grammar of equations: the input, read through FuzzedDataProvider,
// picks each part, so that most lines get past the parser and into the steps.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <string>
#include <utility>

#include "screen/text.h"

namespace fuzzing {

// Equations that look valid: signed terms, decimals, fractions, groups with multipliers
// and divisors, very long digit strings, one "=" (now and then a second), up to twelve
// terms, and now and then one stray character.
class EquationGrammar {
 public:
  explicit EquationGrammar(FuzzedDataProvider& in) : in_(in) {}

  std::string equation() {
    side(true);
    out_ += '=';
    side(false);
    if (pick(15) == 15) {
      out_ += '=';
      side(false);
    }
    if (pick(7) == 7) stray();
    if (pick(3) == 3) respell();
    return out_;
  }

 private:
  int pick(int last) { return in_.ConsumeIntegralInRange<int>(0, last); }

  void digits(int count, bool leadingZeroAllowed) {
    for (int i = 0; i < count; ++i) {
      const int low = (i == 0 && !leadingZeroAllowed) ? 1 : 0;
      out_ += static_cast<char>('0' + in_.ConsumeIntegralInRange<int>(low, 9));
    }
  }

  // Mostly the small numbers of a school exercise; now and then one that loses precision,
  // leaves single precision or is zero in disguise.
  void number() {
    switch (pick(15)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        digits(1, false);
        break;
      case 6:
      case 7:
      case 8:
        digits(1 + pick(2), false);
        break;
      case 9:  // a decimal
        digits(1 + pick(2), true);
        out_ += '.';
        digits(1 + pick(3), true);
        break;
      case 10:  // no digit before the point
        out_ += '.';
        digits(1 + pick(2), true);
        break;
      case 11:  // a number of the fraction limit's size
        digits(4 + pick(3), false);
        break;
      case 12:  // long enough to lose precision or to leave single precision
        digits(8 + pick(40), false);
        if (pick(2) == 2) {
          out_ += '.';
          digits(pick(8), true);
        }
        break;
      case 13:  // tiny
        out_ += "0.";
        out_ += std::string(static_cast<size_t>(pick(50)), '0');
        digits(1 + pick(2), false);
        break;
      case 14:  // zero in its forms
        out_ += pick(3) == 0 ? "0" : (pick(1) == 0 ? "00" : "0.0");
        break;
      default:  // whole with a point
        digits(1 + pick(1), false);
        out_ += '.';
        break;
    }
  }

  // A pick of 0 always takes the shortest way, so that an input that runs out (where
  // every pick is 0) ends the line.
  void divisor() {
    while (pick(4) == 4) {
      out_ += '/';
      number();
    }
  }

  void sign(bool first) {
    const int choice = pick(9);
    if (first) {
      if (choice < 5) return;
      out_ += choice < 8 ? "-" : (choice == 8 ? "+" : "--");
      return;
    }
    out_ += choice < 5 ? "+" : (choice < 9 ? "-" : "+-");
  }

  // One term or one group; `first` for the first of a side or of a group.
  void term(bool first, bool inGroup) {
    sign(first);
    const int kind = pick(9);
    if (kind < 3) {
      number();
      divisor();
      ++terms_;
    } else if (kind < 6) {
      if (kind != 3) factor();
      out_ += pick(5) == 5 ? 'X' : 'x';
      divisor();
      ++terms_;
    } else if (inGroup) {
      number();
      ++terms_;
    } else {
      group();
    }
  }

  // A number before "x" or a group: now and then with its divisor and "*" (2/3*x).
  void factor() {
    number();
    if (pick(5) == 5) {
      divisor();
      out_ += '*';
    }
  }

  void group() {
    if (pick(2) != 0) factor();
    out_ += '(';
    const int count = 1 + pick(3);
    for (int i = 0; i < count && terms_ < kMaxTerms; ++i) term(i == 0, true);
    if (pick(20) == 20) {
      out_ += '(';  // a second level, which the tutor does not take
      term(true, true);
      out_ += ')';
    }
    out_ += ')';
    divisor();
  }

  void side(bool left) {
    const int count = 1 + pick(left ? 5 : 4);
    for (int i = 0; i < count && terms_ < kMaxTerms; ++i) term(i == 0, false);
  }

  // One character inserted, replaced or removed, to reach the errors of nearly valid lines.
  void stray() {
    static constexpr char kCharacters[] = "0123456789.+-=/()xX *y";
    if (out_.empty()) return;
    const size_t at = in_.ConsumeIntegralInRange<size_t>(0, out_.size() - 1);
    const char ch = kCharacters[pick(static_cast<int>(sizeof kCharacters) - 2)];
    switch (pick(2)) {
      case 0:
        out_.insert(at, 1, ch);
        break;
      case 1:
        out_[at] = ch;
        break;
      default:
        out_.erase(at, 1);
        break;
    }
  }

  // The line as an input method or a copied formula brings it: now and then a character in
  // its full-width form, a minus sign of another kind, a space before a character.
  void respell() {
    static constexpr const char* kMinusSigns[] = {"\u30FC", "\u2212", "\u2010", "\u2013"};
    static constexpr const char* kSpaces[] = {" ", "\t", "\u3000", "\u00A0"};
    std::string out;
    for (const char ch : out_) {
      switch (pick(9)) {
        case 1:
          out += kSpaces[pick(3)];
          out += ch;
          break;
        case 2:
          screen::appendUtf8(out, static_cast<char32_t>(0xFF01 + (ch - 0x21)));
          break;
        case 3:
          if (ch == '-') {
            out += kMinusSigns[pick(3)];
          } else {
            out += ch;
          }
          break;
        default:
          out += ch;
          break;
      }
    }
    out_ = std::move(out);
  }

  static constexpr int kMaxTerms = 12;
  FuzzedDataProvider& in_;
  std::string out_;
  int terms_ = 0;
};

}  // namespace fuzzing
