// The sheet fuzz target's rules (fuzz/sheet_checks.h): sheets of teachers' files with
// HTML's special characters in them keep them, and a sheet with the teacher's text left
// unescaped or its tags unbalanced breaks one.
#include <gtest/gtest.h>

#include <string>

#include "../../fuzz/sheet_checks.h"
#include "sheet/sheet.h"

namespace sheet {
namespace {

SheetOptions ownSheet(Print print) {
  SheetOptions o;
  o.print = print;
  o.own = {"x<y=1&2", "2x+3=7", "\"<script>\"=&amp;", "<i>x</i>=3", "x/3=1"};
  o.title = "<h1>&amp;\x1b\"";
  return o;
}

TEST(SheetFuzzChecks, SheetsOfSpecialCharactersKeepEveryRule) {
  for (const Print print : {Print::kProblems, Print::kKey, Print::kSolutions, Print::kAll}) {
    EXPECT_EQ(fuzzing::sheetFault(sheetHtml(ownSheet(print))), "") << static_cast<int>(print);
  }
}

TEST(SheetFuzzChecks, UnescapedTextOrUnbalancedTagsBreakARule) {
  const std::string html = sheetHtml(ownSheet(Print::kAll));
  const size_t eq = html.find("<span class=\"eq\">") + 17;
  const size_t div = html.find("</div>");
  const struct {
    std::string html;
    const char* broken;
  } kCases[] = {
      {html.substr(0, eq) + "<b>" + html.substr(eq), "a < that starts no tag"},
      {html.substr(0, eq) + "<i>x</i>" + html.substr(eq), "<i> inside <span>"},
      {html.substr(0, eq) + "a&b" + html.substr(eq), "an & that starts no entity"},
      {html.substr(0, div) + html.substr(div + 6), "</header> closes <div>"},
      {html.substr(0, eq) + "\x01" + html.substr(eq), "the control or hidden character"},
  };
  for (const auto& c : kCases) {
    const std::string fault = fuzzing::sheetFault(c.html);
    EXPECT_EQ(fault.substr(0, std::string(c.broken).size()), c.broken) << fault;
  }
}

}  // namespace
}  // namespace sheet
