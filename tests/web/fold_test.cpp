// Full-width ASCII folding of the page's typed lines.
#include "web/fold.h"

#include <gtest/gtest.h>

#include <string>

namespace web {
namespace {

TEST(FoldFullWidth, FullWidthAsciiAndTheIdeographicSpaceBecomeAscii) {
  struct Case {
    const char* typed;
    const char* folded;
  };
  const Case kCases[] = {
      {"２ｘ＝４", "2x=4"},
      {"２（５ｘ／３－６）＝３－（５－４ｘ）", "2(5x/3-6)=3-(5-4x)"},
      {"Ｘ　＋　１．５＝ｘ", "X + 1.5=x"},
      {"！～", "!~"},                // U+FF01 and U+FF5E, the ends of the range
      {"＠［｀｛", "@[`{"},          // either side of U+FF3F / U+FF40
      {"｟￠", "｟￠"},              // just past the range: kept
      {"一次方程式", "一次方程式"},  // other wide characters: kept
      {"2x=4", "2x=4"},
      {"\xEF\xBC", "\xEF\xBC"},  // a cut sequence: kept byte for byte
      {"\xFF\xEF\xBC\x92",
       "\xFF"
       "2"},  // an invalid byte before a full-width digit
      {"", ""},
  };
  for (const Case& c : kCases) {
    std::string line = c.typed;
    foldFullWidth(line);
    EXPECT_EQ(line, c.folded) << c.typed;
  }
}

}  // namespace
}  // namespace web
