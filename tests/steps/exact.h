// Exact rationals and linear forms for the tests that check the tutor's numbers against
// an oracle, and the split of a screen line into its columns.
#pragma once

#include <string>
#include <vector>

#include "screen/text.h"

namespace exact {

__extension__ typedef __int128 Int;

inline Int gcd(Int a, Int b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Int t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// An exact rational p/q with q > 0, kept in lowest terms.
struct Rational {
  Int p = 0;
  Int q = 1;
  Rational() = default;
  Rational(Int num, Int den) : p(num), q(den) {
    if (q < 0) p = -p, q = -q;
    const Int g = gcd(p, q);
    if (g > 1) p /= g, q /= g;
  }
  Rational operator+(const Rational& o) const { return {p * o.q + o.p * q, q * o.q}; }
  Rational operator-(const Rational& o) const { return {p * o.q - o.p * q, q * o.q}; }
  Rational operator*(const Rational& o) const { return {p * o.p, q * o.q}; }
  Rational operator/(const Rational& o) const { return {p * o.q, q * o.p}; }
  bool operator==(const Rational&) const = default;
  bool isZero() const { return p == 0; }
  double value() const { return static_cast<double>(p) / static_cast<double>(q); }
};

// The exact value of a plain decimal text such as "12", "0.25" or ".5".
inline Rational decimal(const std::string& text) {
  Int digits = 0;
  Int scale = 1;
  bool afterPoint = false;
  for (const char ch : text) {
    if (ch == '.') {
      afterPoint = true;
    } else {
      digits = digits * 10 + (ch - '0');
      if (afterPoint) scale *= 10;
    }
  }
  return {digits, scale};
}

inline std::string toString(const Rational& r) {
  auto text = [](Int v) {
    std::string out;
    const bool negative = v < 0;
    if (negative) v = -v;
    do {
      out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
      v /= 10;
    } while (v != 0);
    return negative ? "-" + out : out;
  };
  return r.q == 1 ? text(r.p) : text(r.p) + "/" + text(r.q);
}

// a*x + b.
struct Linear {
  Rational a;
  Rational b;
  Linear operator+(const Linear& o) const { return {a + o.a, b + o.b}; }
  Linear& operator+=(const Linear& o) { return *this = *this + o; }
  Linear scaled(const Rational& k) const { return {a * k, b * k}; }
  bool operator==(const Linear&) const = default;
};

inline std::string toString(const Linear& l) { return toString(l.a) + "x+" + toString(l.b); }

// A row split into columns: a wide character in its first column, "" in its second.
inline std::vector<std::string> columnsOf(const std::string& row) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < row.size();) {
    const screen::Decoded d = screen::decodeAt(row, pos);
    out.push_back(row.substr(pos, d.length));
    pos += d.length;
    if (screen::charWidth(d.code) == 2) out.emplace_back();
  }
  return out;
}

}  // namespace exact
