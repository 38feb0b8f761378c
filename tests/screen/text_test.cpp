// How characters are shown: the generated table against its fast path, and its categories.
#include "screen/text.h"

#include <gtest/gtest.h>

#include "screen/unicode_table.h"

namespace screen {
namespace {

// Over every code point, in order along the table's runs: charKind (printable ASCII and the
// common wide characters without a search), the plain binary search and the widths and
// hidden set built on them all say what the table says.
TEST(CharTable, EveryCodePointAsTheTableSays) {
  const CharRange* run = std::begin(kCharRanges);
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    while (run != std::end(kCharRanges) && run->last < code) ++run;
    const bool in = run != std::end(kCharRanges) && run->first <= code;
    const CharKind kind = in ? run->kind : CharKind::kNarrow;
    ASSERT_EQ(charKindFromTable(code), kind) << std::hex << static_cast<uint32_t>(code);
    ASSERT_EQ(charKind(code), kind) << std::hex << static_cast<uint32_t>(code);
    ASSERT_EQ(charWidth(code), kind == CharKind::kWide ? 2 : kind == CharKind::kHidden ? 0 : 1);
    ASSERT_EQ(isHiddenCharacter(code), kind == CharKind::kHidden);
  }
  EXPECT_EQ(charKind(kInvalidByte), CharKind::kNarrow);
}

TEST(CharTable, CategoriesAndWidths) {
  const struct {
    char32_t code;
    CharKind kind;
    const char* what;
  } kCases[] = {
      {0x7F, CharKind::kHidden, "DEL"},
      {0x9B, CharKind::kHidden, "C1 CSI"},
      {0xAD, CharKind::kHidden, "soft hyphen, Cf"},
      {0x0301, CharKind::kHidden, "combining acute accent, Mn"},
      {0x20DD, CharKind::kHidden, "combining enclosing circle, Me"},
      {0x2028, CharKind::kHidden, "line separator, Zl"},
      {0x2029, CharKind::kHidden, "paragraph separator, Zp"},
      {0x3099, CharKind::kHidden, "combining kana voiced sound mark, Mn and wide"},
      {0xFE0F, CharKind::kHidden, "variation selector, Mn"},
      {0xE0001, CharKind::kHidden, "language tag, Cf"},
      {0x1F, CharKind::kNarrow, "C0: caret notation, not the table"},
      {U'a', CharKind::kNarrow, "ASCII"},
      {0xA0, CharKind::kNarrow, "no-break space, Zs"},
      {0x0903, CharKind::kNarrow, "spacing mark, Mc"},
      {0x3248, CharKind::kNarrow, "East Asian Ambiguous"},
      {0xD7, CharKind::kNarrow, "multiplication sign, Ambiguous"},
      {U'ｘ', CharKind::kWide, "Fullwidth"},
      {0x3000, CharKind::kWide, "ideographic space, Fullwidth"},
      {0x302A, CharKind::kHidden, "ideographic tone mark, Mn"},
      {0x1F600, CharKind::kWide, "emoji, Wide"},
      {0x2FFFD, CharKind::kWide, "plane 2, unassigned: Wide by default"},
      {0x3FFFE, CharKind::kNarrow, "plane 3's noncharacter"},
  };
  for (const auto& c : kCases) EXPECT_EQ(charKind(c.code), c.kind) << c.what;
}

TEST(CharTable, HiddenCharactersShowTheirCodePoint) {
  EXPECT_EQ(visibleText(0x2028), "<U+2028>");
  EXPECT_EQ(visibleText(0xAD), "<U+00AD>");
  EXPECT_EQ(visibleText(0xE0001), "<U+E0001>");
  EXPECT_EQ(visibleText(0xE01EF), "<U+E01EF>");
  EXPECT_EQ(visibleText(0x1F), "^_");
  EXPECT_EQ(visibleText(U'ｘ'), "ｘ");
}

}  // namespace
}  // namespace screen
