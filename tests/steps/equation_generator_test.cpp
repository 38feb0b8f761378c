// The one equation generator: its plain shape is the stream gen_equations has always
// written (kept inputs and benchmark seeds depend on it), and its exact sides are the
// values of the text it writes.
#include "equation_generator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using number::Linear;
using number::Rational;

TEST(EquationGenerator, PlainShapeKeepsTheStreamAndItsSidesAreTheTextsValues) {
  struct Case {
    int index;  // in the stream of seed 1, from 1
    std::string text;
    Linear left;
    Linear right;
  };
  const Case cases[] = {
      {1, "x-5(21x-51)+(x-26)=-49x", {-103, 229}, {-49, 0}},
      {3, "9(30+33.6/7-2x)=9x", {-18, Rational::fraction(1566, 5)}, {9, 0}},
      {4, "(35x-42x)=17-58.6-x", {-7, 0}, {-1, Rational::fraction(-208, 5)}},
      {1000, "45x-6x=x", {39, 0}, {1, 0}},
  };
  equations::Generator gen(1);
  int index = 0;
  for (const Case& c : cases) {
    equations::Generated g;
    while (index < c.index) g = gen.next(), ++index;
    EXPECT_EQ(g.text, c.text) << "equation " << c.index;
    EXPECT_EQ(g.left, c.left) << c.text;
    EXPECT_EQ(g.right, c.right) << c.text;
    EXPECT_EQ(g.whole, c.text.find('.') == std::string::npos) << c.text;
  }
}

}  // namespace
