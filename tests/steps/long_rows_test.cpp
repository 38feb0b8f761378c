// Rows of terms too long for one line: they go on in a new band at column 30 three rows
// down, each term whole with its fraction rows, in its own colours.
#include <gtest/gtest.h>

#include "number/number_text.h"

#include <string>
#include <utility>
#include <vector>

#include "steps/steps.h"
#include "support/screen.h"

namespace steps {
namespace {

using number::operator""_dec;

using model::Term;
using testing_support::at;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::marks;
using testing_support::ScreenRow;
using testing_support::StepScreen;

TEST(LongRows, APendingFormGoesOnInASecondBand) {
  // (-7-7+16x/2)-3=(13)/5+(7x-4/3)+10/6 after the parentheses are gone.
  StepScreen screen({{-7, 0, 0, 0, 0, false, kLeft},
                     {-7, 0, 0, 0, 0, false, kLeft},
                     {8, 0, 0, 0, 0, true, kLeft},
                     {-3, 0, 0, 0, 0, false, kLeft},
                     {13, 5, 0, 0, 0, false, kRight},
                     {7, 0, 0, 0, 0, true, kRight},
                     {-4, 3, 0, 0, 0, false, kRight},
                     {5, 3, 0, 0, 0, false, kRight}});
  denominatorStep(screen.console(), screen.table);
  const std::vector<ScreenRow> expected = {
      {at(66, "13"), marks(68, "")},
      {"両辺を 15 倍して" + at(14, "15*(-7)+15*(-7)+15*8ｘ+15*(-3) = 15*--+15*7ｘ"),
       marks(30, "rrr....rrrr....rrrr...rrrr.......rrr..rrrr...")},
      {at(67, "5"), marks(68, "")},
      // +15*(-4/3) would pass the last column: the band below the denominators and the
      // row of its own numerators.
      {at(37, "4     5"), marks(44, "")},
      {at(30, "+15*(- -)+15*-"), marks(30, "rrrr.....rrrr.")},
      {at(37, "3     3"), marks(44, "")},
      {"", ""},
      {"  分母をはらう" + at(16, "-105-105+120ｘ-45 = 39+105ｘ-20+25"),
       marks(30, "rrrrrrrrrrrr..rrrrrrrrrrrr..rrrrrr")},
      {"", ""},
  };
  EXPECT_EQ(screen.rows(), expected);
  EXPECT_EQ(screen.console().cursorColumn(), 0);
  EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR);
  const std::vector<std::pair<number::Decimal, number::Decimal>> after = {{-105, 0}, {-105, 0}, {120, 0}, {-45, 0},
                                                      {39, 0},   {105, 0},  {-20, 0}, {25, 0}};
  EXPECT_EQ(screen.fractions(), after);
}

TEST(LongRows, AnAppliedRowBreaksOnlyWhenATermWouldPassTheLastColumn) {
  const std::string heading = "　かっこをはずす";
  const struct {
    const char* label;
    number::Decimal fifth;
    std::vector<ScreenRow> rows;
  } kCases[] = {
      // The last "ｘ" takes columns 78 and 79: the row stays on its line.
      {"ends in the last column",
       100000,
       {{at(30, "1000000") + at(34, "1"), marks(30, "rrrrrrr") + marks(34, "r")},
        {heading + at(14, "-------+1000000+1000000+1000000+100000 = -------ｘ"),
         marks(30, "rrrrrrr" + std::string(31, '.') + "rrrrrrrrrr..")},
        {at(36, "7") + at(34, "1234567"), marks(36, "r") + marks(34, "rrrrrrr")}}},
      // One column more: " = " and the red fraction after it open the second band.
      {"one column too long",
       1000000,
       {{at(30, "1000000"), marks(30, "rrrrrrr")},
        {heading + at(14, "-------+1000000+1000000+1000000+1000000"),
         marks(30, "rrrrrrr" + std::string(32, '.'))},
        {at(36, "7"), marks(36, "r")},
        {at(33, "1"), marks(33, "r")},
        {at(30, " = -------ｘ"), marks(30, "rrrrrrrrrr..")},
        {at(33, "1234567"), marks(33, "rrrrrrr")}}},
  };
  for (const auto& c : kCases) {
    // 1000000/7 and 1/1234567 x carry a factor 1: they are red, and do not reduce.
    StepScreen screen({{1000000, 7, 1, 0, 1, false, kLeft},
                       {1000000, 0, 0, 0, 0, false, kLeft},
                       {1000000, 0, 0, 0, 0, false, kLeft},
                       {1000000, 0, 0, 0, 0, false, kLeft},
                       {c.fifth, 0, 0, 0, 0, false, kLeft},
                       {1, 1234567, 1, 0, 1, true, kRight}});
    screen.openResultLine();
    applyPending(screen.console(), screen.table, PendingMode::kParentheses);
    EXPECT_EQ(screen.rows(), c.rows) << c.label;
    EXPECT_EQ(screen.console().cursorColumn(), 0) << c.label;
    EXPECT_FALSE(screen.mc.console().windowRow(screen.console().cursorRow()).used()) << c.label;
    EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR) << c.label;
  }
}

TEST(LongRows, ATranspositionRowWithASurvivingFractionBreaksBeforeItsEqualsSign) {
  StepScreen screen({{1000000, 0, 0, 0, 0, true, kLeft},
                     {1000000, 0, 0, 0, 0, true, kLeft},
                     {1000000, 0, 0, 0, 0, true, kLeft},
                     {-1000000, 0, 0, 0, 0, true, kRight},
                     {1000, 3, 0, 0, 0, true, kLeft},
                     {5, 7, 0, 0, 0, false, kLeft},
                     {-2, 0, 0, 0, 0, false, kLeft}});
  transposeStep(screen.console(), screen.table);
  // " = " would still fit, but not with the moved -5/7 after it.
  const std::vector<ScreenRow> expected = {
      {"文字の項を左辺に、" + at(52, "1000"), marks(74, "")},
      {"数字の項を右辺に移項する" + at(6, "1000000ｘ+1000000ｘ+1000000ｘ+1000000ｘ+----ｘ"),
       marks(30, std::string(29, '.') + "rrrrrrrrrr.......")},
      {at(73, "3"), marks(74, "")},
      {at(35, "5"), marks(35, "r")},
      {at(30, " = - -+2"), marks(30, "...rrrrr")},
      {at(35, "7"), marks(35, "r")},
  };
  EXPECT_EQ(screen.rows(), expected);
  EXPECT_EQ(screen.console().cursorColumn(), 0);
  EXPECT_EQ(screen.console().colour(), screen::NORMAL_COLOUR);
}

}  // namespace
}  // namespace steps
