// The equation parser: the rows it stores for accepted lines and the error lines of
// rejected ones.
#include "tutor/parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "number/number_text.h"
#include "screen/text.h"
#include "support/screen.h"

namespace tutor {
namespace {

using number::operator""_dec;

using testing_support::MemoryConsole;

// One row of the table, in column order.
struct Row {
  number::Decimal coef, den, factor, groupDen;
  int groupPos, isX, side;
};

struct Parsed {
  int termCount;
  int errorFlag;  // 1: rejected
  model::TermTable table;
  std::vector<std::string> lines;
  bool lineEnded;
};

// Parses `input` on a fresh console.
Parsed parse(const std::string& input) {
  MemoryConsole mc;
  const std::optional<model::TermTable> table = parseEquation(mc.console(), input);
  const model::TermTable t = table.value_or(model::TermTable());
  return {t.termCount, table ? 0 : 1, t, mc.lines(), mc.console().cursorColumn() == 0};
}

void expectRows(const Parsed& p, const std::vector<Row>& rows, const std::string& input) {
  ASSERT_EQ(p.termCount, static_cast<int>(rows.size())) << input;
  for (int r = 0; r < model::TermTable::kRows; ++r) {
    const Row want = r < p.termCount ? rows[r] : Row{0, 0, 0, 0, 0, 0, 0};
    const model::Term term = {want.coef,
                              want.den,
                              want.factor,
                              want.groupDen,
                              want.groupPos,
                              want.isX == 1,
                              want.side == 1 ? model::Side::kRight : model::Side::kLeft};
    EXPECT_EQ(p.table.at(r), term) << input << " row " << r;
  }
}

std::string nines(int n) { return std::string(n, '9'); }

TEST(ParseEquation, ATypedMultiplierZeroIsKeptApartFromNone) {
  const struct {
    const char* input;
    bool zero;  // the group's rows carry a typed zero multiplier
    number::Decimal factor;
  } kCases[] = {
      {"0(x+1)=2", true, 0}, {"00(x+1)=2", true, 0}, {"-0(x+1)=2", true, 0},
      {"x+0(1)=2", true, 0}, {"(x+1)=2", false, 0},  {"+(x+1)=2", false, 1},
  };
  for (const auto& c : kCases) {
    const Parsed p = parse(c.input);
    ASSERT_EQ(p.errorFlag, 0) << c.input;
    const model::Term& grouped = p.table.at(p.table.at(0).groupPos > 0 ? 0 : 1);
    EXPECT_EQ(grouped.hasFactor(), c.zero || c.factor != 0) << c.input;
    EXPECT_EQ(grouped.factor, c.factor) << c.input;
    EXPECT_EQ(grouped.zeroFactor, c.zero) << c.input;
  }
}

TEST(ParseEquation, AcceptedLinesFillTheTableRowByRow) {
  const struct {
    std::string input;
    std::vector<Row> rows;
  } kCases[] = {
      {"2(5x/3-6)=3-(5-4x)",
       {{5, 3, 2, 0, 1, 1, 0},
        {-6, 0, 2, 0, 2, 0, 0},
        {3, 0, 0, 0, 0, 0, 1},
        {5, 0, -1, 0, 1, 0, 1},
        {-4, 0, -1, 0, 2, 1, 1}}},
      {"3(3x/5+5/2)=(x+1)/4",
       {{3, 5, 3, 0, 1, 1, 0},
        {5, 2, 3, 0, 2, 0, 0},
        {1, 0, 0, 4, 1, 1, 1},
        {1, 0, 0, 4, 2, 0, 1}}},
      {"2x-6=3", {{2, 0, 0, 0, 0, 1, 0}, {-6, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 1}}},
      {"2(x-1)=3x/4", {{1, 0, 2, 0, 1, 1, 0}, {-1, 0, 2, 0, 2, 0, 0}, {3, 4, 0, 0, 0, 1, 1}}},
      {"(x+1)=x/2", {{1, 0, 0, 0, 1, 1, 0}, {1, 0, 0, 0, 2, 0, 0}, {1, 2, 0, 0, 0, 1, 1}}},
      {"3(x+1)/2=6", {{1, 0, 3, 2, 1, 1, 0}, {1, 0, 3, 2, 2, 0, 0}, {6, 0, 0, 0, 0, 0, 1}}},
      {"-(5-4x)=1", {{5, 0, -1, 0, 1, 0, 0}, {-4, 0, -1, 0, 2, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"+(x)=1", {{1, 0, 1, 0, 1, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"(2x-3)=1", {{2, 0, 0, 0, 1, 1, 0}, {-3, 0, 0, 0, 2, 0, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"5=x", {{5, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 1}}},
      {"2X=6", {{2, 0, 0, 0, 0, 1, 0}, {6, 0, 0, 0, 0, 0, 1}}},
      {"-x=-2", {{-1, 0, 0, 0, 0, 1, 0}, {-2, 0, 0, 0, 0, 0, 1}}},
      {"1.5x=3", {{1.5_dec, 0, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 1}}},
      {"x/2.5=2", {{1, 2.5_dec, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 0, 1}}},
      {".5x=1", {{0.5_dec, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      // "*" after a number and its divisor: the rows of 2x/3 and 3(x+1)/4.
      {"2*x=4", {{2, 0, 0, 0, 0, 1, 0}, {4, 0, 0, 0, 0, 0, 1}}},
      {"2/3*x=4", {{2, 3, 0, 0, 0, 1, 0}, {4, 0, 0, 0, 0, 0, 1}}},
      {"x=1/2/3*X", {{1, 0, 0, 0, 0, 1, 0}, {1, 6, 0, 0, 0, 1, 1}}},
      {"3*(x+1)=6", {{1, 0, 3, 0, 1, 1, 0}, {1, 0, 3, 0, 2, 0, 0}, {6, 0, 0, 0, 0, 0, 1}}},
      {"3/4*(x+1)=3", {{1, 0, 3, 4, 1, 1, 0}, {1, 0, 3, 4, 2, 0, 0}, {3, 0, 0, 0, 0, 0, 1}}},
      {"1+3/-4*(x+1)/2=3",
       {{1, 0, 0, 0, 0, 0, 0},
        {1, 0, -3, 8, 1, 1, 0},
        {1, 0, -3, 8, 2, 0, 0},
        {3, 0, 0, 0, 0, 0, 1}}},
      {"(1/2*x+1)=3", {{1, 2, 0, 0, 1, 1, 0}, {1, 0, 0, 0, 2, 0, 0}, {3, 0, 0, 0, 0, 0, 1}}},
      // A number times a number or an x term: one term with that pending factor, as the
      // steps write it (3*ｘ+3*2, 2*3ｘ, -1*5); a bracket after "*" is a group.
      {"3*x+3*2=3+x",
       {{3, 0, 0, 0, 0, 1, 0},
        {2, 0, 3, 0, 0, 0, 0},
        {3, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 0, 1, 1}}},
      {"2*3x=-1*5", {{3, 0, 2, 0, 0, 1, 0}, {5, 0, -1, 0, 0, 0, 1}}},
      {"x=1.5*2/3", {{1, 0, 0, 0, 0, 1, 0}, {2, 3, 1.5_dec, 0, 0, 0, 1}}},
      {"3*(-5)=x", {{-5, 0, 3, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 1, 1}}},
      // Signs in a row combine; no term is stored for the first.
      {"--3=x", {{3, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 1}}},
      {"x--3=5", {{1, 0, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 1}}},
      {"x-+3=5", {{1, 0, 0, 0, 0, 1, 0}, {-3, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 1}}},
      {"x+-3=5", {{1, 0, 0, 0, 0, 1, 0}, {-3, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 1}}},
      {"--x=1", {{1, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"2x--x=3", {{2, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 1}}},
      {"x=-(-2)", {{1, 0, 0, 0, 0, 1, 0}, {-2, 0, -1, 0, 1, 0, 1}}},
      // Divisors in a row multiply, on a term or on a group.
      {"x/2/3=1", {{1, 6, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"6/2/3=x", {{6, 6, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 1}}},
      {"(x+1)/2/3=1", {{1, 0, 0, 6, 1, 1, 0}, {1, 0, 0, 6, 2, 0, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"x/2.5/2=1", {{1, 5, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      // Multiplied as the steps multiply: 0.3_dec * 0.7_dec in single precision is not 0.21_dec.
      {"x/0.3/0.7=1", {{1, 0.21_dec, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"2(x+1)/0.3/0.7=1",
       {{1, 0, 2, 0.21_dec, 1, 1, 0}, {1, 0, 2, 0.21_dec, 2, 0, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      // The sign of a divisor goes into the coefficients; denominators stay positive.
      {"x/-2=3", {{-1, 2, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 1}}},
      {"-x/-3=1", {{1, 3, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"x/+2=1", {{1, 2, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"x/2/-3=1", {{-1, 6, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      {"2(x-1)/-4=1", {{-1, 0, 2, 4, 1, 1, 0}, {1, 0, 2, 4, 2, 0, 0}, {1, 0, 0, 0, 0, 0, 1}}},
      // Up to twelve significant digits.
      {"12345678x=100000000", {{12345678, 0, 0, 0, 0, 1, 0}, {100000000, 0, 0, 0, 0, 0, 1}}},
      {"x=16777217", {{1, 0, 0, 0, 0, 1, 0}, {16777217_dec, 0, 0, 0, 0, 0, 1}}},
      {"x=123456789012", {{1, 0, 0, 0, 0, 1, 0}, {123456789012_dec, 0, 0, 0, 0, 0, 1}}},
      {"x=0.12345678901", {{1, 0, 0, 0, 0, 1, 0}, {0.12345678901_dec, 0, 0, 0, 0, 0, 1}}},
      {"0.10000000x=0.1", {{0.1_dec, 0, 0, 0, 0, 1, 0}, {0.1_dec, 0, 0, 0, 0, 0, 1}}},
      {"1234567x=16777216", {{1234567, 0, 0, 0, 0, 1, 0}, {16777216, 0, 0, 0, 0, 0, 1}}},
      // The longest number written out, twenty digits, is still taken.
      {"x=3" + std::string(19, '0'), {{1, 0, 0, 0, 0, 1, 0}, {30000000000000000000_dec, 0, 0, 0, 0, 0, 1}}},
      // Eleven terms fill rows 0 to 10; the last divisor lands on row 10.
      {"x+1+2+3+4=5+6+7+8+2(9+x/3)",
       {{1, 0, 0, 0, 0, 1, 0},
        {1, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 0},
        {3, 0, 0, 0, 0, 0, 0},
        {4, 0, 0, 0, 0, 0, 0},
        {5, 0, 0, 0, 0, 0, 1},
        {6, 0, 0, 0, 0, 0, 1},
        {7, 0, 0, 0, 0, 0, 1},
        {8, 0, 0, 0, 0, 0, 1},
        {9, 0, 2, 0, 1, 0, 1},
        {1, 3, 2, 0, 2, 1, 1}}},
  };
  for (const auto& c : kCases) {
    const Parsed p = parse(c.input);
    EXPECT_EQ(p.errorFlag, 0) << c.input;
    EXPECT_TRUE(p.lines.empty()) << c.input << ": " << (p.lines.empty() ? "" : p.lines[0]);
    expectRows(p, c.rows, c.input);
  }
}

TEST(ParseEquation, RejectedLinesWriteTheirErrorLinesInOrder) {
  const struct {
    std::string input;
    std::vector<std::string> lines;
  } kCases[] = {
      {"x/=2", {"error 0 では割れない"}},
      {"x/-=2", {"error 0 では割れない"}},
      {"x/-y=2", {"error 0 では割れない"}},
      {"3=x/", {"error 0 では割れない"}},
      {"3=x/-", {"error 0 では割れない"}},
      {"x/0=1", {"error 0 では割れない"}},
      {"x/ =1", {"error 0 では割れない"}},
      // A zero divisor written any other way is refused like 0.
      {"x/00=1", {"error 0 では割れない"}},
      {"x/0.0=1", {"error 0 では割れない"}},
      {"(x+1)/00=2", {"error 0 では割れない"}},
      {"/00=x", {"error 0 では割れない"}},
      // After a number over a number, how ½x is written, with the typed numbers.
      {"1/2x=3",
       {"error 分母に文字はこない", "error 1/2x が ２分の１ｘ なら x/2 か 1/2*x と書きます"}},
      {"3/4x=1",
       {"error 分母に文字はこない", "error 3/4x が ４分の３ｘ なら 3x/4 か 3/4*x と書きます"}},
      {"2(x-0.5/12X)=1",
       {"error 分母に文字はこない",
        "error 0.5/12X が １２分の０．５ｘ なら 0.5x/12 か 0.5/12*x と書きます"}},
      {"x/2x=1", {"error 分母に文字はこない"}},
      {"(x+1)/2x=1", {"error 分母に文字はこない"}},
      {"1/2/3x=1", {"error 分母に文字はこない"}},
      {"1/-2x=1", {"error 分母に文字はこない"}},
      {"2*1/2x=1", {"error 分母に文字はこない"}},
      // Only a hint that fits a row, without an exponent.
      {"123/2.78901234x=1", {"error 分母に文字はこない"}},
      {"0.000000098/1x=1", {"error 分母に文字はこない"}},
      {"12345/6789x=1", {"error 分母に文字はこない"}},
      {"12/35x=1",
       {"error 分母に文字はこない", "error 12/35x が ３５分の１２ｘ なら 12x/35 か 12/35*x と書きます"}},
      // After a "/" with no divisor, the rules of "=" itself come first, those of ")" after.
      {"x=1/=2", {"error = が多すぎます"}},
      {"(x/=1)", {"error ) が足りない"}},
      {"x/)=1", {"error 0 では割れない"}},
      {"x+1)=3", {"error ( がない"}},
      {"/2=x", {"error / の前に項がない"}},
      {"/2+3=x", {"error / の前に項がない"}},
      {"()/2=x", {"error かっこの中に項がない"}},
      // A ")" with no group open keeps its message after a sign too.
      {"x+)=1", {"error ( がない"}},
      // A "*" that makes the divisor a zero keeps that message.
      {"1/0*x=1", {"error 0 では割れない"}},
      // Only the parser's reader drops spaces: any left but inside a number are refused.
      {"2 3x=1", {"error 数の中に空白がある"}},
      {nines(40) + "x=1", {"error 桁数が多すぎます"}},
      {"x=" + nines(40), {"error 桁数が多すぎます"}},
      {"x=1234567890123", {"error 桁数が多すぎます"}},
      {"x=0.1234567890123", {"error 桁数が多すぎます"}},
      {"x=4" + std::string(38, '0'), {"error 桁数が多すぎます"}},
      {"x=3" + std::string(20, '0'), {"error 桁数が多すぎます"}},
      {"x=0." + std::string(18, '0') + "1", {"error 桁数が多すぎます"}},
      {"x/" + nines(40) + "=1", {"error 桁数が多すぎます"}},
      {nines(40) + "(x)=1", {"error 桁数が多すぎます"}},
      // A scan error skips the checks on the whole line.
      {"x/0", {"error 0 では割れない"}},
      {"2x+3", {"error = がない", "error 右辺がない"}},
      {"=", {"error X または x がない", "error 右辺がない", "error 左辺がない"}},
      {"x=", {"error 右辺がない"}},
      {"=5", {"error X または x がない", "error 左辺がない"}},
      {"2(x+1=3", {"error ) が足りない"}},
      {"2(x+1", {"error = がない", "error 右辺がない", "error ) が足りない"}},
      {"x+1+2+3+4+5=6+7+8+9+10+11", {"error 項が多すぎます"}},
      {"1+2+3+4+5+6=7+8+9+10+11+x", {"error 項が多すぎます"}},
  };
  for (const auto& c : kCases) {
    const Parsed p = parse(c.input);
    EXPECT_EQ(p.errorFlag, 1) << c.input;
    EXPECT_EQ(p.lines, c.lines) << c.input;
    EXPECT_TRUE(p.lineEnded) << c.input;
  }
}

// The answer the whole tutor shows for `input`: the text after the last "ｘ = " of the
// row before the closing separator, or the error lines when the line is rejected.
std::string answerOf(const std::string& input) {
  const std::vector<std::string> lines = testing_support::runSession(input + "\n");
  constexpr size_t kBannerRows = 12;
  const std::string kAnswer = "ｘ = ";
  std::string errors;
  for (size_t i = kBannerRows + 1; i < lines.size(); ++i) {
    if (lines[i] == std::string(79, '-') && i > kBannerRows + 2) {
      while (lines[i - 1].empty()) --i;
      const std::string& row = lines[i - 1];
      const size_t at = row.rfind(kAnswer);
      return at == std::string::npos ? row : row.substr(at + kAnswer.size());
    }
    if (lines[i].rfind("error ", 0) == 0) errors += (errors.empty() ? "" : "|") + lines[i];
  }
  return errors;
}

// Each line is solved as it is written, or refused with the one error line that names
// what is wrong with it, at the character where it is found.
TEST(ParseEquation, LinesAreSolvedAsWrittenOrRefused) {
  const struct {
    const char* input;
    const char* shown;  // the answer, or the error line
  } kCases[] = {
      // Divisors in a row multiply.
      {"x/2/3=1", "6"},
      {"6/2/3=x", "1"},
      {"(x+1)/2/3=1", "5"},
      {"x/2/3/4=1", "24"},
      // Signs in a row combine as in arithmetic.
      {"x--3=5", "2"},
      {"--3=x", "3"},
      {"x-+3=5", "8"},
      {"x+-3=5", "8"},
      {"--x=2x-4", "4"},
      {"2x--x=6", "2"},
      // A sign after "/" belongs to the divisor.
      {"x/-2=3", "-6"},
      {"-x/-3=1", "3"},
      {"x/+2=1", "2"},
      {"(x+1)/-2=1", "-3"},
      // A second "=".
      {"2x=3=4", "error = が多すぎます"},
      {"x=1=", "error = が多すぎます"},
      {"2x=(3=4)", "error = が多すぎます"},
      // Two terms with nothing between them.
      {"x2=6", "error 項の間に + か - がない"},
      {"2x3=6", "error 項の間に + か - がない"},
      {"x.5=1", "error 項の間に + か - がない"},
      {"2(x+1)3=4", "error 項の間に + か - がない"},
      {"(x)(x)=1", "error 項の間に + か - がない"},
      {"2x(3)=4", "error 項の間に + か - がない"},
      {"(x+1)(3)=6", "error 項の間に + か - がない"},
      {"3x(x)=1", "error 項の間に + か - がない"},
      {"xx=1", "error 項の間に + か - がない"},
      {"(x+1)x=2", "error 項の間に + か - がない"},
      {"2(x(3))=4", "error 項の間に + か - がない"},
      // "=" or "(" inside a group.
      {"2(x=6)", "error ) が足りない"},
      {"(x+1=2)", "error ) が足りない"},
      {"2(x+3(x+1)=4", "error かっこは１重のみ"},
      {"2(3(x+1))=4", "error かっこは１重のみ"},
      {"2(x/(3))=4", "error かっこは１重のみ"},
      // A letter or a parenthesis in a denominator.
      {"x/x=1", "error 分母に文字はこない"},
      {"x/2x=1", "error 分母に文字はこない"},
      {"x/-x=2", "error 分母に文字はこない"},
      {"x/(2+1)=3", "error 分母にかっこはこない"},
      {"x/-(x+1)=2", "error 分母にかっこはこない"},
      {"x/(x+1)=2", "error 分母にかっこはこない"},
      {"1/2(x+1)=3", "error 分母にかっこはこない"},
      // Up to twelve significant digits are read; thirteen are too many.
      {"2x=16777219", "8388609.5"},
      {"2x=1234567.5", "617283.75"},
      {"16777217x=16777217", "1"},
      {"123456789x=246913578", "2"},
      {"x-1=3.14159265", "4.14159265"},
      {"x/16777217=1", "16777217"},
      {"2x=123456789012", "61728394506"},
      {"2x=1234567890123", "error 桁数が多すぎます"},
      {"16777217(x+1)=1234567890123", "error 桁数が多すぎます"},
      {"2x=24691356", "12345678"},
      {"2x=200000000", "100000000"},
      {"2x=0.50000000", "0.25"},
      // Products are worked out as the steps work out theirs; a typed 0 factor included.
      {"3*2=x", "6"},
      {"2*3x=12", "2"},
      {"0*5+x=1", "1"},
      {"x=-1*5", "-5"},
  };
  for (const auto& c : kCases) EXPECT_EQ(answerOf(c.input), c.shown) << c.input;
}

// The input of a line of typed_forms.txt: "\uXXXX" is that character, "\t" a tab.
std::string unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\\t") {
      out += '\t';
      ++i;
    } else if (text.substr(i, 2) == "\\u" && i + 6 <= text.size()) {
      screen::appendUtf8(out, static_cast<char32_t>(std::stoul(std::string(text.substr(i + 2, 4)),
                                                               nullptr, 16)));
      i += 5;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The spellings a student types (spaces, full-width characters, the minus signs of a
// Japanese keyboard, "*") and the malformed lines, through the whole tutor; the web
// build reads the same lines (tests/web/pipe_test.sh).
TEST(ParseEquation, TypedFormsThroughTheWholeTutor) {
  std::ifstream in(ICHIJI_TYPED_FORMS);
  ASSERT_TRUE(in) << ICHIJI_TYPED_FORMS;
  int cases = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t at = line.rfind(" ⇒");
    ASSERT_NE(at, std::string::npos) << line;
    const std::string input = unescaped(std::string_view(line).substr(0, at));
    std::string shown = line.substr(at + std::string(" ⇒").size());
    if (!shown.empty()) shown.erase(0, 1);
    EXPECT_EQ(answerOf(input), shown) << line;
    ++cases;
  }
  EXPECT_GT(cases, 50);
}

TEST(ParseEquation, InvalidCharacterIsShownSafelyInBracketsOnALineOfItsOwn) {
  const struct {
    std::string input;
    const char* message;
  } kCases[] = {
      {"2x=3y", "error 文字「y」がある"},
      {"2 x=4", "error 文字「 」がある"},
      {"２x=4", "error 文字「２」がある"},
      {"x=1\x1b[31m", "error 文字「^[」がある"},
      {"x=\x7f", "error 文字「<U+007F>」がある"},
      {"x=\xc2\x85", "error 文字「<U+0085>」がある"},
      {"x=\xe2\x80\xae", "error 文字「<U+202E>」がある"},
      {"x=\xff", "error 文字「\xef\xbf\xbd」がある"},
      {"x=\xe3\x81", "error 文字「\xef\xbf\xbd」がある"},
  };
  for (const auto& c : kCases) {
    const Parsed p = parse(c.input);
    EXPECT_EQ(p.errorFlag, 1) << c.input;
    EXPECT_EQ(p.lines, std::vector<std::string>{c.message}) << c.input;
    EXPECT_TRUE(p.lineEnded) << c.input;
  }
}

TEST(ParseEquation, AcceptedLineAfterARejectedOneOnTheSameConsole) {
  const struct {
    const char* rejected;
    const char* accepted;
  } kCases[] = {
      {"3(x+1)/2=4y", "x+1=3"},
      {"2(x/3+1=5", "x-1=2"},
      {"x/3+1/4=2x/", "x+1=2x"},
      {"x+(", "x=1"},
  };
  for (const auto& c : kCases) {
    MemoryConsole mc;
    ASSERT_FALSE(parseEquation(mc.console(), c.rejected)) << c.rejected;
    const size_t written = mc.lines().size();
    const std::optional<model::TermTable> table = parseEquation(mc.console(), c.accepted);
    ASSERT_TRUE(table) << c.rejected;
    EXPECT_EQ(mc.lines().size(), written) << c.rejected;
    const Parsed alone = parse(c.accepted);
    EXPECT_EQ(table->termCount, alone.termCount) << c.rejected;
    for (int r = 0; r < model::TermTable::kRows; ++r) {
      EXPECT_EQ(table->at(r), alone.table.at(r)) << c.rejected << " row " << r;
    }
  }
}

}  // namespace
}  // namespace tutor
