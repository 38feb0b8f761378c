// The teacher's sheet against the tutor: each worked solution on the sheet is the tutor's
// own rows and red characters for that equation, read back from the HTML; each entry of the
// answer key is the exact solution, in the HTML as in the text form; the same options give
// the same bytes; a teacher's own lines, refused ones included, are shown safely, and what
// the sheet refuses of them is the tutor's error lines.
#include "sheet/sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../fuzz/sheet_checks.h"
#include "model/term_table.h"
#include "number/linear.h"
#include "practice/work_line.h"
#include "screen/console.h"
#include "screen/line_reader.h"
#include "screen/row_writer.h"
#include "steps/exact.h"
#include "support/screen.h"
#include "tutor/parser.h"

namespace {

using testing_support::ScreenRow;

std::string unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const size_t end = text.find(';', i);
    const std::string_view entity = text.substr(i, end - i + 1);
    out += entity == "&amp;" ? "&" : entity == "&lt;" ? "<" : entity == "&gt;" ? ">" : "\"";
    i = end;
  }
  return out;
}

// The classes of a box's tag: `<i class="w r u">` gives "w r u", `<i>` "".
std::string classesOf(std::string_view tag) {
  const size_t at = tag.find("class=\"");
  if (at == std::string_view::npos) return "";
  const size_t from = at + 7;
  return " " + std::string(tag.substr(from, tag.find('"', from) - from)) + " ";
}

// The rows of every grid in `html` from `from` on, up to the next `until`: the cells' text
// with "r" under each red column; with `underlines`, a line for each row as well with "u"
// under each underlined column.
std::vector<std::vector<ScreenRow>> gridsOf(
    const std::string& html, const std::string& from, const std::string& until,
    std::vector<std::vector<std::string>>* underlines = nullptr) {
  std::vector<std::vector<ScreenRow>> grids;
  size_t pos = html.find(from);
  const size_t stop = html.find(until, pos);
  while ((pos = html.find("<div class=\"grid\">\n", pos)) < stop) {
    pos += 19;
    std::vector<ScreenRow> rows;
    std::vector<std::string> lines;
    while (html.compare(pos, 6, "</div>") != 0) {
      const size_t end = html.find("</div>\n", pos);
      std::string_view row(html.data() + pos + 5, end - pos - 5);  // after "<div>"
      ScreenRow r;
      std::string line;
      while (!row.empty()) {
        const size_t close = row.find('>');
        const std::string_view tag = row.substr(0, close + 1);
        const size_t after = row.find("</i>");
        const std::string glyph = unescaped(row.substr(close + 1, after - close - 1));
        row.remove_prefix(after + 4);
        const std::string classes = classesOf(tag);
        const char under = classes.find(" u ") != std::string::npos ? 'u' : '.';
        if (classes.find(" b ") != std::string::npos) {
          const size_t n = std::stoul(std::string(tag.substr(tag.find("--n:") + 4)));
          r.text.append(n, ' ');
          r.colours.append(n, '.');
          line.append(n, under);
          continue;
        }
        const size_t width = classes.find(" w ") != std::string::npos ? 2 : 1;
        r.text += glyph;
        r.colours.append(width, classes.find(" r ") != std::string::npos ? 'r' : '.');
        line.append(width, under);
      }
      // The blanks an underline runs under past the row's last character are not the row's.
      while (!r.text.empty() && r.text.back() == ' ') {
        r.text.pop_back();
        r.colours.pop_back();
      }
      rows.push_back(r);
      lines.push_back(line);
      pos = end + 7;
    }
    grids.push_back(rows);
    if (underlines) underlines->push_back(lines);
  }
  return grids;
}

// The rows of `ichiji --lcm` for one typed line: between the separators, or its error
// lines. A blank shows no colour, so its colour is not compared.
std::vector<ScreenRow> tutorRows(const std::string& line) {
  const std::vector<ScreenRow> all =
      testing_support::typedRows(line + "\n", steps::Multiple::kLeast);
  const std::string separator(79, '-');
  std::vector<ScreenRow> rows;
  size_t i = 0;
  while (i < all.size() && all[i].text.find("一次方程式を入力しなさい? ") != 0) ++i;
  bool inside = false;
  for (++i; i < all.size() && all[i].text.find("一次方程式を入力しなさい? ") != 0; ++i) {
    if (all[i].text == separator) {
      inside = !inside;
      if (!inside) break;
      continue;
    }
    ScreenRow row = all[i];
    const std::vector<std::string> columns = exact::columnsOf(row.text);
    for (size_t c = 0; c < row.colours.size() && c < columns.size(); ++c) {
      if (columns[c] == " ") row.colours[c] = '.';
    }
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back().text.find_first_not_of(' ') == std::string::npos) {
    rows.pop_back();
  }
  return rows;
}

TEST(Sheet, EachWorkedSolutionIsTheTutorsRowsAndRedCharacters) {
  for (int level = 1; level <= 6; ++level) {
    sheet::SheetOptions o;
    o.level = level;
    o.count = 6;
    o.seed = 11;
    o.print = sheet::Print::kAll;
    const std::vector<std::string> problems = sheet::sheetProblems(o);
    ASSERT_EQ(problems.size(), 6u);
    const std::string html = sheet::sheetHtml(o);
    const auto grids = gridsOf(html, "<section class=\"solutions\">", "</section>");
    ASSERT_EQ(grids.size(), problems.size()) << "level " << level;
    for (size_t k = 0; k < problems.size(); ++k) {
      EXPECT_NE(html.find("(" + std::to_string(k + 1) + ")</span><span class=\"eq\">"),
                std::string::npos);
      EXPECT_EQ(grids[k], tutorRows(problems[k])) << problems[k];
    }
  }
}

TEST(Sheet, TheSameOptionsGiveTheSameBytesAndTheTextIsTheProblemsOneALine) {
  sheet::SheetOptions o;
  o.level = 3;
  o.seed = 7;
  EXPECT_EQ(sheet::sheetHtml(o), sheet::sheetHtml(o));
  std::string expected;
  for (const std::string& p : sheet::sheetProblems(o)) expected += p + "\n";
  EXPECT_EQ(sheet::sheetText(o), expected);
  EXPECT_EQ(sheet::sheetProblems(o).size(), 20u);
  sheet::SheetOptions other = o;
  other.seed = 8;
  EXPECT_NE(sheet::sheetText(other), sheet::sheetText(o));
  // The text form of every print but the key is the problems.
  for (const sheet::Print print : {sheet::Print::kSolutions, sheet::Print::kAll}) {
    other = o;
    other.print = print;
    EXPECT_EQ(sheet::sheetText(other), expected);
  }
}

TEST(Sheet, ATeachersOwnLinesAreItsProblemsAndARefusedOneShowsItsErrorSafely) {
  sheet::SheetOptions o;
  o.own = {"2x=4", "2x<b>=1", "x+1=x+1", "x/4+x/6=1"};
  o.print = sheet::Print::kAll;
  EXPECT_EQ(sheet::sheetProblems(o), o.own);
  const std::string html = sheet::sheetHtml(o);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("2x&lt;b&gt; = 1"), std::string::npos);
  const auto grids = gridsOf(html, "<section class=\"solutions\">", "</section>");
  ASSERT_EQ(grids.size(), 4u);
  EXPECT_EQ(grids[0], tutorRows(o.own[0]));
  EXPECT_EQ(grids[2], tutorRows(o.own[2]));
  EXPECT_EQ(grids[1], (std::vector<ScreenRow>{{"error 文字「<」がある", ""}}));
  // The denominators cleared by their least common multiple, as textbooks do.
  EXPECT_EQ(grids[3], tutorRows(o.own[3]));
  ASSERT_GE(grids[3].size(), 3u);
  EXPECT_EQ(grids[3][2].text.substr(0, 22), "両辺を 12 倍して");
}

// The key's entries of `o` in the text form, without their numbers: "ｘ = 3", "不能".
std::vector<std::string> keyLines(sheet::SheetOptions o) {
  o.print = sheet::Print::kKey;
  std::vector<std::string> lines;
  const std::string text = sheet::sheetText(o);
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    const std::string no = "(" + std::to_string(lines.size() + 1) + ") ";
    EXPECT_EQ(line.substr(0, no.size()), no) << line;
    lines.push_back(line.substr(no.size()));
  }
  return lines;
}

std::string trimmedText(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// An entry of the HTML key read back as the text form writes it: one row as it stands, a
// stacked fraction's three rows as "ｘ = -4/3". Nothing in the key is red.
std::string keyTextOf(const std::vector<ScreenRow>& rows) {
  for (const ScreenRow& row : rows) {
    EXPECT_EQ(row.colours.find('r'), std::string::npos) << row.text;
  }
  if (rows.size() == 1) return rows[0].text;
  if (rows.size() != 3) return "(" + std::to_string(rows.size()) + " rows)";
  const std::string label = "ｘ = ";
  const std::string bar = rows[1].text.substr(label.size());
  const bool negative = bar.starts_with("- -");
  if (rows[1].text.substr(0, label.size()) != label ||
      bar.find_first_not_of("- ") != std::string::npos) {
    return "(no fraction) " + rows[1].text;
  }
  return label + (negative ? "-" : "") + trimmedText(rows[0].text) + "/" +
         trimmedText(rows[2].text);
}

// The exact value of a key's number: "-12", "0.25", "31/11".
std::optional<exact::Rational> valueOf(const std::string& text) {
  const bool negative = text.starts_with("-");
  const std::string digits = text.substr(negative ? 1 : 0);
  const size_t slash = digits.find('/');
  const std::string num = digits.substr(0, slash);
  if (num.empty() || num.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  exact::Rational value = exact::decimal(num);
  if (slash != std::string::npos) {
    const std::string den = digits.substr(slash + 1);
    if (den.empty() || den.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    value = value / exact::decimal(den);
  }
  return negative ? exact::Rational() - value : value;
}

// The key's entry against the exact solution of `line`, worked out on exact fractions from
// the parsed terms (practice mode's arithmetic, not the steps'): "" when it is that
// solution, else what is wrong.
std::string keyFault(const std::string& line, const std::string& entry) {
  screen::MemoryWriter writer;
  screen::NoLines reader;
  screen::Console console(writer, reader);
  const std::optional<model::TermTable> table = tutor::parseEquation(console, line);
  if (!table) return "refused";
  const number::Solutions solutions = practice::WorkLine(*table).solutions();
  if (solutions.kind == number::Solutions::Kind::kNone) return entry == "不能" ? "" : "not 不能";
  if (solutions.kind == number::Solutions::Kind::kEvery) return entry == "不定" ? "" : "not 不定";
  const exact::Rational x{solutions.x.num(), solutions.x.den()};
  const std::string label = "ｘ = ";
  if (!entry.starts_with(label)) return "no label";
  const std::string about = "約 ";
  const bool approximate = entry.substr(label.size()).starts_with(about);
  const std::optional<exact::Rational> value =
      valueOf(entry.substr(label.size() + (approximate ? about.size() : 0)));
  if (!value) return "not a number";
  if (!approximate) return *value == x ? "" : "not " + exact::toString(x);
  // Seven significant digits: within half a unit of the seventh.
  const double error = std::abs((*value - x).value());
  return error <= 5e-7 * std::abs(x.value()) ? "" : "not near " + exact::toString(x);
}

// The forms at the edge of the answers: a coefficient 0 or 1 from the start or after the
// steps, an answer 0, a negative fraction, one beyond the exact numbers.
const struct {
  const char* line;
  const char* entry;
} kEdgeForms[] = {
    {"x=5", "ｘ = 5"},
    {"5=x", "ｘ = 5"},
    {"-x=4", "ｘ = -4"},
    {"2x=0", "ｘ = 0"},
    {"x/2=x/3", "ｘ = 0"},
    {"0=2x-4", "ｘ = 2"},
    {"x+1=x+1", "不定"},
    {"3(x-1)=3x", "不能"},
    {"0.1x=0.1x", "不定"},
    {"2x+1=2x+3", "不能"},
    {"x=0.50", "ｘ = 0.5"},
    {"11x=31", "ｘ = 31/11"},
    {"3x=-4", "ｘ = -4/3"},
    {"0.2x=0.3", "ｘ = 1.5"},
    {"10000000x=1", "ｘ = 0.0000001"},
    {"3x=36540812", "ｘ = 約 12180271"},
};

TEST(SheetKey, TheEdgeFormsGetTheTutorsExactAnswer) {
  sheet::SheetOptions o;
  for (const auto& c : kEdgeForms) o.own.push_back(c.line);
  const std::vector<std::string> lines = keyLines(o);
  o.print = sheet::Print::kKey;
  const auto grids = gridsOf(sheet::sheetHtml(o), "<div class=\"keys\">", "</section>");
  ASSERT_EQ(lines.size(), std::size(kEdgeForms));
  ASSERT_EQ(grids.size(), std::size(kEdgeForms));
  for (size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k], kEdgeForms[k].entry) << kEdgeForms[k].line;
    EXPECT_EQ(keyTextOf(grids[k]), lines[k]) << kEdgeForms[k].line;
    EXPECT_EQ(keyFault(kEdgeForms[k].line, lines[k]), "") << kEdgeForms[k].line;
  }
  // The stacked fraction as the tutor writes it, in the normal colour.
  EXPECT_EQ(grids[12],
            (std::vector<ScreenRow>{
                {"       4", "........"}, {"ｘ = - -", "........"}, {"       3", "........"}}));
}

TEST(SheetKey, EveryEntryOfTheGeneratedSheetsIsTheExactSolution) {
  for (int level = 1; level <= 6; ++level) {
    for (const int64_t seed : {0, 1, 7, 2024}) {
      sheet::SheetOptions o;
      o.level = level;
      o.count = 200;
      o.seed = seed;
      const std::vector<std::string> problems = sheet::sheetProblems(o);
      const std::vector<std::string> lines = keyLines(o);
      o.print = sheet::Print::kKey;
      const auto grids = gridsOf(sheet::sheetHtml(o), "<div class=\"keys\">", "</section>");
      ASSERT_EQ(lines.size(), problems.size());
      ASSERT_EQ(grids.size(), problems.size());
      for (size_t k = 0; k < problems.size(); ++k) {
        ASSERT_EQ(keyFault(problems[k], lines[k]), "") << problems[k] << ": " << lines[k];
        ASSERT_EQ(keyTextOf(grids[k]), lines[k]) << problems[k];
      }
    }
  }
}

// What the sheet refuses of a teacher's lines: each error line the tutor writes, its
// control characters shown as the tutor shows them.
TEST(SheetKey, ALineTheTutorRefusesOrCannotAnswerExactlyIsRefusedWithItsErrorLines) {
  const struct {
    const char* line;
    std::vector<std::string> errors;
  } kCases[] = {
      {"2x=4", {}},
      {"x+1=x+1", {}},
      {"hello", {"error 文字「h」がある"}},
      {"2x=3=4", {"error = が多すぎます"}},
      {"3/4x=1",
       {"error 分母に文字はこない", "error 3/4x が ４分の３ｘ なら 3x/4 か 3/4*x と書きます"}},
      {"x\x1b[31m=1", {"error 文字「^[」がある"}},
      {"\xe2\x80\xaex=2", {"error 文字「<U+202E>」がある"}},
      {"3x=36540812", {"error 桁数が多すぎます"}},
      {"999999999999x+999999999999x=1", {"error 桁数が多すぎます"}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(sheet::refusal(c.line), c.errors) << c.line;
  }
  EXPECT_EQ(sheet::refusal(std::string("x\0=1", 4)),
            (std::vector<std::string>{"error 文字「^@」がある"}));
}

// The pieces of `html` between each `open` and the next `close`.
std::vector<std::string> piecesOf(const std::string& html, const std::string& open,
                                  const std::string& close) {
  std::vector<std::string> pieces;
  for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    const size_t from = at + open.size();
    pieces.push_back(html.substr(from, html.find(close, from) - from));
  }
  return pieces;
}

// Every page of problems carries the whole header: the heading, the level's name or the
// teacher's title, the lines for year, class, number, name, date and the score out of the
// count; each problem a line for its answer.
TEST(SheetHeader, EveryPageOfProblemsHasTheHeaderAndEachProblemAnAnswerLine) {
  sheet::SheetOptions o;
  o.level = 3;
  o.count = 25;
  const std::string html = sheet::sheetHtml(o);
  const std::vector<std::string> pages =
      piecesOf(html, "<section class=\"problems\">", "</section>");
  ASSERT_EQ(pages.size(), 3u);  // ten problems to a page
  const std::string line1 = "<span class=\"line\" style=\"--w:1\"></span>";
  const std::string line2 = "<span class=\"line\" style=\"--w:2\"></span>";
  const std::string fields = line1 + "年" + line2 + "組" + line2 +
                             "番　名前<span class=\"line name\"></span>　" + line1 + "月" + line1 +
                             "日　得点<span class=\"blank\" style=\"--w:2\"></span>／25";
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_NE(pages[p].find("<h1>一次方程式</h1><p class=\"level\">かっこのある方程式</p>"),
              std::string::npos)
        << p;
    EXPECT_NE(pages[p].find("<p class=\"fields\">" + fields + "</p>"), std::string::npos) << p;
    EXPECT_EQ(fuzzing::occurrences(pages[p], "<p class=\"answer\">ｘ =<span class=\"line\">"),
              p < 2 ? 10u : 5u)
        << p;
  }
  // The answer's label "答え" where the answer is not a number.
  sheet::SheetOptions own;
  own.own = {"2x=4", "x+1=x+1", "3(x-1)=3x", "x/2=0.5"};
  EXPECT_EQ(piecesOf(sheet::sheetHtml(own), "<p class=\"answer\">", "<span"),
            (std::vector<std::string>{"ｘ =", "答え", "答え", "ｘ ="}));
}

// The teacher's title stands in the level's place, shown and escaped as a typed line is;
// it has at most 40 characters.
TEST(SheetHeader, ATeachersTitleStandsInTheLevelsPlaceEscaped) {
  sheet::SheetOptions o;
  o.level = 4;
  o.print = sheet::Print::kAll;
  o.title = "2学期 <期末> & \"復習\"\x1b";
  const std::string html = sheet::sheetHtml(o);
  const std::string shown = "2学期 &lt;期末&gt; &amp; &quot;復習&quot;^[";
  EXPECT_NE(html.find("<title>一次方程式　" + shown + "</title>"), std::string::npos);
  EXPECT_EQ(piecesOf(html, "<p class=\"level\">", "</p>"),
            (std::vector<std::string>{shown, shown}));
  EXPECT_NE(html.find("<h2>解答と解き方　" + shown + "</h2>"), std::string::npos);
  EXPECT_EQ(html.find("分数のある方程式"), std::string::npos);
  EXPECT_EQ(html.find('\x1b'), std::string::npos);
  sheet::SheetOptions own;
  own.own = {"2x=4"};
  own.title = "小テスト";
  EXPECT_NE(sheet::sheetHtml(own).find("<p class=\"level\">小テスト</p>"), std::string::npos);
  own.title = std::string(40, 'a');
  EXPECT_TRUE(sheet::valid(own));
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "字";
  own.title = wide;
  EXPECT_TRUE(sheet::valid(own));
  own.title = wide + "\xff";
  EXPECT_FALSE(sheet::valid(own));
  EXPECT_THROW(sheet::sheetHtml(own), std::invalid_argument);
}

// The legend of the marks on the worked solutions; the key marks nothing.
TEST(SheetHeader, TheSolutionsSayWhatTheirMarksMean) {
  sheet::SheetOptions o;
  const std::string legend = "<p class=\"legend\">赤字と下線は、前の式から変わったところ</p>";
  for (const sheet::Print print : {sheet::Print::kSolutions, sheet::Print::kAll}) {
    o.print = print;
    EXPECT_EQ(fuzzing::occurrences(sheet::sheetHtml(o), legend), 1u);
  }
  for (const sheet::Print print : {sheet::Print::kProblems, sheet::Print::kKey}) {
    o.print = print;
    EXPECT_EQ(fuzzing::occurrences(sheet::sheetHtml(o), legend), 0u);
  }
}

// The marks of a step's changes as the HTML draws them: the tutor's red characters, each
// underlined, a red bar's digits above and below it underlined, a red minus underlined with
// the term after it (below a stacked fraction), and no underline under dashes alone.
TEST(SheetMarks, AStepsChangesAreUnderlinedAndNoDashStandsAloneOnALine) {
  sheet::SheetOptions fixture;
  fixture.own = {"3x=-4", "x/6=-x/3+1"};
  fixture.print = sheet::Print::kSolutions;
  std::vector<std::vector<std::string>> lines;
  const auto grids =
      gridsOf(sheet::sheetHtml(fixture), "<section class=\"solutions\">", "</section>", &lines);
  ASSERT_EQ(grids.size(), 2u);
  // ｘ = -4/3: the bar's numerator underlined, the minus and the fraction as one below the
  // denominator; neither dash on a line of its own.
  ASSERT_GE(grids[0].size(), 3u);
  const std::vector<ScreenRow> answer(grids[0].end() - 3, grids[0].end());
  const std::vector<std::string> answerLines(lines[0].end() - 3, lines[0].end());
  EXPECT_EQ(
      answer,
      (std::vector<ScreenRow>{
          {"                                     4", ".....................................r"},
          {"両辺をｘの係数 3 で割る       ｘ = - -", "..............................rr.r.r.r"},
          {"                                     3", ".....................................r"}}));
  EXPECT_EQ(answerLines, (std::vector<std::string>{".....................................u",
                                                   "..............................uu.u....",
                                                   "...................................uuu"}));
  for (int level = 1; level <= 6; ++level) {
    sheet::SheetOptions o;
    o.level = level;
    o.seed = 5;
    o.print = sheet::Print::kSolutions;
    lines.clear();
    const auto all =
        gridsOf(sheet::sheetHtml(o), "<section class=\"solutions\">", "</section>", &lines);
    for (size_t g = 0; g < all.size(); ++g) {
      for (size_t r = 0; r < all[g].size(); ++r) {
        const std::vector<std::string> cells = exact::columnsOf(all[g][r].text);
        const std::string& line = lines[g][r];
        // The cell of a column, a wide character's in both its columns; " " past the text.
        const auto cell = [&cells](size_t c) {
          while (c > 0 && c < cells.size() && cells[c].empty()) --c;
          return c < cells.size() ? cells[c] : std::string(" ");
        };
        for (size_t c = 0; c < all[g][r].colours.size(); ++c) {
          if (all[g][r].colours[c] != 'r' || cell(c) == " ") continue;
          if (cell(c) != "-") {
            EXPECT_EQ(line[c], 'u') << "a red " << cell(c) << " not underlined: " << all[g][r].text;
            continue;
          }
          // A minus underlined on its row or below its fraction, a bar's digits above or
          // below it.
          size_t from = c, end = c + 1;
          while (from > 0 && cell(from - 1) == "-") --from;
          while (cell(end) == "-") ++end;
          bool marked = false;
          for (size_t k = r == 0 ? 0 : r - 1; k <= r + 1 && k < lines[g].size(); ++k) {
            for (size_t d = from; d < end && d < lines[g][k].size(); ++d) {
              marked = marked || lines[g][k][d] == 'u';
            }
          }
          EXPECT_TRUE(marked) << "a red dash unmarked: " << all[g][r].text;
        }
        for (size_t c = 0; c < line.size();) {
          if (line[c] != 'u') {
            ++c;
            continue;
          }
          bool glyph = false;
          for (; c < line.size() && line[c] == 'u'; ++c)
            glyph = glyph || (cell(c) != "-" && cell(c) != " ");
          EXPECT_TRUE(glyph) << "dashes alone underlined at " << c << ": " << all[g][r].text;
        }
      }
    }
  }
}

// The students' pages, for every level and for a teacher's edge forms, hold nothing from
// which the answers can be made: no grid, no part of the key or the solutions, no footer, no
// key's entry, no seed, command or link.
TEST(SheetPrint, TheStudentsPagesHoldNothingThatMakesTheAnswers) {
  std::vector<sheet::SheetOptions> sheets;
  for (int level = 1; level <= 6; ++level) {
    sheet::SheetOptions o;
    o.level = level;
    o.seed = 918273645;
    sheets.push_back(o);
  }
  sheet::SheetOptions own;
  for (const auto& c : kEdgeForms) own.own.push_back(c.line);
  sheets.push_back(own);
  for (const sheet::SheetOptions& o : sheets) {
    const std::string html = sheet::sheetHtml(o);
    ASSERT_EQ(fuzzing::occurrences(html, "<p class=\"answer\">"), sheet::sheetProblems(o).size());
    for (const char* part : {"class=\"grid\"", "class=\"answers\"", "class=\"solutions\"",
                             "class=\"key", "class=\"legend\"", "<footer", "解答", "918273645",
                             "ichiji", "index.html", "#sheet", "不能", "不定", "約"}) {
      EXPECT_EQ(html.find(part), std::string::npos) << part << " at level " << o.level;
    }
    for (const std::string& entry : keyLines(o)) {
      EXPECT_EQ(html.find(entry), std::string::npos) << entry << " at level " << o.level;
    }
  }
}

// Each print's parts in order, each a section of its own that starts a new page; the key's
// and the solutions' end with the footer that makes the same print again.
TEST(SheetPrint, EachPrintHasItsPartsInOrderEachFromANewPage) {
  using sheet::Print;
  const std::string footer =
      "<footer>シード 7　ichiji --sheet --level 3 --count 20 --seed 7 --print ";
  const std::string link = "　index.html#sheet=level3&amp;count=20&amp;seed=7";
  const struct {
    Print print;
    std::vector<std::string> parts;
    std::vector<std::string> footers;
  } kCases[] = {
      {Print::kProblems, {"problems", "problems"}, {}},
      {Print::kKey, {"answers"}, {footer + "key" + link + "&amp;answers</footer>"}},
      {Print::kSolutions, {"solutions"}, {footer + "solutions" + link + "&amp;solutions</footer>"}},
      {Print::kAll,
       {"problems", "problems", "answers", "solutions"},
       {footer + "all" + link + "&amp;all</footer>", footer + "all" + link + "&amp;all</footer>"}},
  };
  for (const auto& c : kCases) {
    sheet::SheetOptions o;
    o.level = 3;
    o.seed = 7;
    o.print = c.print;
    const std::string html = sheet::sheetHtml(o);
    EXPECT_NE(html.find("section + section { break-before: page; }"), std::string::npos);
    const std::string body = html.substr(html.find("<body>\n") + 7);
    std::vector<std::string> parts, footers;
    for (size_t at = 0; body.compare(at, 16, "<section class=\"") == 0;) {
      const size_t end = body.find("</section>\n", at);
      const std::string section = body.substr(at, end - at);
      ASSERT_EQ(section.find("<section", 1), std::string::npos);  // not one inside another
      parts.push_back(section.substr(16, section.find('"', 16) - 16));
      for (const std::string& f : piecesOf(section, "<footer>", "\n"))
        footers.push_back("<footer>" + f);
      at = end + 11;
    }
    EXPECT_EQ(parts, c.parts) << sheet::kPrintNames[static_cast<size_t>(c.print)];
    EXPECT_EQ(footers, c.footers) << sheet::kPrintNames[static_cast<size_t>(c.print)];
    EXPECT_TRUE(body.ends_with("</section>\n</body>\n</html>\n"));
  }
  // A teacher's own: the command without a seed.
  sheet::SheetOptions own;
  own.own = {"2x=4"};
  own.print = Print::kKey;
  EXPECT_EQ(piecesOf(sheet::sheetHtml(own), "<footer>", "</footer>"),
            (std::vector<std::string>{"ichiji --sheet --print key"}));
}

TEST(Sheet, OptionsOutsideTheirRangesAreRefused) {
  const struct {
    int level, count;
    int64_t seed;
    bool valid;
  } kCases[] = {
      {2, 20, 0, true},   {1, 1, 2147483647, true}, {6, 200, 5, true},
      {0, 20, 0, false},  {7, 20, 0, false},        {2, 0, 0, false},
      {2, 201, 0, false}, {2, 20, -1, false},       {2, 20, 2147483648, false},
  };
  for (const auto& c : kCases) {
    sheet::SheetOptions o;
    o.level = c.level;
    o.count = c.count;
    o.seed = c.seed;
    EXPECT_EQ(sheet::valid(o), c.valid) << c.level << " " << c.count << " " << c.seed;
    if (!c.valid) {
      EXPECT_THROW(sheet::sheetHtml(o), std::invalid_argument);
    }
  }
}

}  // namespace
