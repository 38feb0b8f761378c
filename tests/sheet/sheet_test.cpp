// The teacher's sheet against the tutor: each worked solution on the sheet is the tutor's
// own rows and red characters for that equation, read back from the HTML; the same options
// give the same bytes; a teacher's own lines, refused ones included, are shown safely.
#include "sheet/sheet.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "steps/exact.h"
#include "support/screen.h"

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

// The rows of every grid in `html` from `from` on, up to the next `until`: the cells' text
// with "r" under each red column.
std::vector<std::vector<ScreenRow>> gridsOf(const std::string& html, const std::string& from,
                                            const std::string& until) {
  std::vector<std::vector<ScreenRow>> grids;
  size_t pos = html.find(from);
  const size_t stop = html.find(until, pos);
  while ((pos = html.find("<div class=\"grid\">\n", pos)) < stop) {
    pos += 19;
    std::vector<ScreenRow> rows;
    while (html.compare(pos, 6, "</div>") != 0) {
      const size_t end = html.find("</div>\n", pos);
      std::string_view row(html.data() + pos + 5, end - pos - 5);  // after "<div>"
      ScreenRow r;
      while (!row.empty()) {
        const size_t close = row.find('>');
        const std::string_view tag = row.substr(0, close + 1);
        const size_t after = row.find("</i>");
        const std::string glyph = unescaped(row.substr(close + 1, after - close - 1));
        row.remove_prefix(after + 4);
        if (tag.starts_with("<i class=\"b\"")) {
          const int n = std::stoi(std::string(tag.substr(tag.find("--n:") + 4)));
          r.text.append(static_cast<size_t>(n), ' ');
          r.colours.append(static_cast<size_t>(n), '.');
          continue;
        }
        const bool wide = tag.find("w") != std::string_view::npos;
        const char mark = tag.find(" r\"") != std::string_view::npos ||
                                  tag.find("\"r\"") != std::string_view::npos
                              ? 'r'
                              : '.';
        r.text += glyph;
        r.colours.append(wide ? 2 : 1, mark);
      }
      rows.push_back(r);
      pos = end + 7;
    }
    grids.push_back(rows);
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
  EXPECT_NE(sheet::sheetHtml(o).find("シード 7"), std::string::npos);
}

TEST(Sheet, ATeachersOwnLinesAreItsProblemsAndARefusedOneShowsItsErrorSafely) {
  sheet::SheetOptions o;
  o.own = {"2x=4", "2x<b>=1", "x+1=x+1", "x/4+x/6=1"};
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

TEST(Sheet, TheAnswerKeyShowsTheTutorsAnswerFromItsLabel) {
  sheet::SheetOptions o;
  o.answersOnly = true;
  o.own = {"2x=6", "2x=3", "0x=1"};
  const auto keys = gridsOf(sheet::sheetHtml(o), "<div class=\"keys\">", "</section>");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], (std::vector<ScreenRow>{{"ｘ = 3", "rr.r.r"}}));
  ASSERT_EQ(keys[1].size(), 3u);  // a stacked fraction over three rows
  EXPECT_EQ(keys[1][1].text.substr(0, 6), "ｘ = ");
  ASSERT_EQ(keys[2].size(), 1u);
  EXPECT_NE(keys[2][0].text.find("不能"), std::string::npos);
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
