// A teacher's file read for a sheet: every error line the tutor writes about a line named at
// the line's place, blank lines counted, nothing to write when any line is refused.
#include "app/own_sheet.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sheet/sheet.h"
#include "terminal/stream_reader.h"

namespace {

using namespace std::string_literals;

app::OwnEquations readFile(const std::string& bytes) {
  std::istringstream in(bytes);
  terminal::StreamReader reader(in);
  return app::readOwnEquations(reader, [] { return std::string("f.txt"); });
}

TEST(OwnSheet, EachRefusedLineIsNamedAtItsPlaceWithEachErrorLine) {
  const struct {
    std::string file;
    std::vector<std::string> equations;
    std::vector<std::string> refusals;
  } kCases[] = {
      {"2x=4\nhello\n2x=3=4\n3/4x=1\n",
       {"2x=4", "hello", "2x=3=4", "3/4x=1"},
       {"f.txt:2: error 文字「h」がある", "f.txt:3: error = が多すぎます",
        "f.txt:4: error 分母に文字はこない",
        "f.txt:4: error 3/4x が ４分の３ｘ なら 3x/4 か 3/4*x と書きます"}},
      // A byte-order mark, CRLF, an empty line and one of spaces: each counted as a line.
      {"\xEF\xBB\xBF"
       "2x=6\r\n\r\n \xE3\x80\x80 \n3x=36540812\n",
       {"2x=6", "3x=36540812"},
       {"f.txt:4: error 桁数が多すぎます"}},
      // Control characters as the tutor shows them; nothing raw reaches the complaint.
      {"x\x1b[31m=1\n\xe2\x80\xaex=2\nx\0=1\n"s,
       {"x\x1b[31m=1", "\xe2\x80\xaex=2", "x\0=1"s},
       {"f.txt:1: error 文字「^[」がある", "f.txt:2: error 文字「<U+202E>」がある",
        "f.txt:3: error 文字「^@」がある"}},
      // An over-long line is answered while it is read, and is not an equation.
      {"2x=4\n" + std::string(5000, '1') + "x=1\n3x=6",
       {"2x=4", "3x=6"},
       {"f.txt:2: error 式が長すぎます"}},
      {"2x+1=2x+3\n\n3(x-1)=3x\n", {"2x+1=2x+3", "3(x-1)=3x"}, {}},
  };
  for (const auto& c : kCases) {
    const app::OwnEquations own = readFile(c.file);
    EXPECT_EQ(own.equations, c.equations) << c.file.substr(0, 40);
    EXPECT_EQ(own.refusals, c.refusals) << c.file.substr(0, 40);
    const std::optional<std::string> sheet = app::ownSheet(own, {}, false);
    EXPECT_EQ(sheet.has_value(), c.refusals.empty()) << c.file.substr(0, 40);
  }
}

TEST(OwnSheet, AFileOfAcceptedLinesIsTheSheetOfItsEquations) {
  const app::OwnEquations own = readFile("2x+1=2x+3\n3(x-1)=3x\nx+1=x+1\n");
  sheet::SheetOptions options;
  options.print = sheet::Print::kKey;
  EXPECT_EQ(app::ownSheet(own, options, true), "(1) 不能\n(2) 不能\n(3) 不定\n");
  options.own = own.equations;
  EXPECT_EQ(app::ownSheet(own, options, false), sheet::sheetHtml(options));
  EXPECT_EQ(app::ownSheet(readFile("\n \n"), options, false), std::nullopt);
}

}  // namespace
