// The rules callers must keep, in every layer: each broken rule stops the program with
// "ichiji: broken rule: " and the rule's text, in a build with checks (the term table's
// index in every build).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "model/term_table.h"
#include "number/decimal.h"
#include "number/number_text.h"
#include "screen/composition.h"
#include "screen/console.h"
#include "screen/row.h"
#include "screen/text.h"
#include "steps/steps.h"
#include "support/session.h"
#include "terminal/fd_output.h"
#include "terminal/readline_reader.h"
#include "terminal/signal_guard.h"

namespace {

using number::Decimal;
using number::operator""_dec;
using screen::CellSpace;
using screen::CellStrip;
using screen::Composition;
using screen::Console;
using screen::kColumns;
using screen::kRows;
using screen::NORMAL_COLOUR;
using screen::Row;
using screen::operator""_cells;
using testing_support::MemoryConsole;

// "+12" composed at the cursor, as a term is.
void composePlusTwelve(Composition& composition) {
  // The composition is left open, so each case chooses how it goes on: committed, spilled, ended
  // twice or not ended at all.
  composition.strip().addAscii("+", NORMAL_COLOUR);
  composition.strip().addNumber(12, screen::HIGHLIGHT_COLOUR);
}

// One way to break a rule. The tables are constexpr, which works because each lambda captures
// nothing and so converts to a plain function pointer; whatever a case needs it must build inside
// itself or take from the console it is given.
struct Misuse {
  const char* misuseName;
  // Matched right after the "broken rule: " prefix, so "ended_" cannot match a stop on "!ended_".
  // A leading ".*" lets other text come first, and a dot stands in for a character with a meaning
  // in patterns, as in "column . n" for a plus sign.
  const char* rule;  // the broken rule's text, as a pattern
  // The console is a new one for each case, its cursor at column 30 of row 5.
  void (*misuse)(Console& c);
  // Set only where the rule holds without checks too; a case marked wrongly fails in such a build,
  // as nothing would stop it.
  bool everyBuild = false;  // checked in a build without checks too
};

// Composing on the row: a Composition and the strip it holds.
constexpr Misuse kCompositionMisuses[] = {
    {"committed after the cursor moved", ".*column_ == column_",
     [](Console& c) {
       // Declared before the composition, so it is destroyed after it.
       CellSpace space;
       Composition composition(c, space);
       composePlusTwelve(composition);
       // The composition began at column 30. Going to column 50 of the same row leaves the row
       // right, so only the column can break the rule.
       c.moveCursor(50, 5);
       composition.commit();
     }},
    {"committed on a row that scrolled", ".*rowAt.*== row_",
     [](Console& c) {
       // On the last row, so that the endLine below scrolls the window.
       c.moveCursor(30, kRows - 1);
       CellSpace space;
       Composition composition(c, space);
       composePlusTwelve(composition);
       c.endLine();
       // Back to the same column and row number as before. The column rule therefore holds, and
       // the commit can stop only because another row now stands at that place.
       c.moveCursor(30, kRows - 1);
       composition.commit();
     }},
    {"spilled after the cursor moved", ".*column_ == column_",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       composePlusTwelve(composition);
       c.moveCursor(50, 5);
       // Spilling is bound to the starting column just as committing is.
       composition.spill();
     }},
    {"ended twice", "!ended_",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       composition.commit();
       // The first commit is accepted even with nothing composed; this one finds the composition
       // already ended.
       composition.commit();
     }},
    {"never ended", "ended_",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       // The scope closes with neither commit nor spill, which leaves the composition's destructor
       // to find the rule broken.
       composePlusTwelve(composition);
     }},
    {"written without its commit", "!strip.onRow",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       composePlusTwelve(composition);
       // A strip still held by a composition must reach the console through commit, not through
       // write.
       c.write(composition.strip());
     }},
    {"cut on the row", "!onRow_",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       composePlusTwelve(composition);
       // The tail gets a space of its own, so the cut is refused for the strip being on the row
       // and not for want of room.
       CellSpace tailSpace;
       composition.strip().cut(1, tailSpace);
     }},
    {"past its capacity", ".*columns_ <= kCapacity",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       // Five runs of 16 bring the strip to 80 columns, so the rule is tested on the running
       // total.
       for (int i = 0; i < 5; ++i) composition.strip().addRepeated('-', 16, NORMAL_COLOUR);
     }},
    {"more wide characters than it holds", "wides_ < kMaxWide",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       // The loop runs kMaxWide + 1 times: the first kMaxWide additions fit, and the last one
       // finds wides_ equal to kMaxWide.
       for (int i = 0; i <= CellStrip::kMaxWide; ++i) {
         composition.strip().addCells("ｘ"_cells, NORMAL_COLOUR);
       }
     }},
    {"a wide character as ASCII", ".*printableAsciiAt",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       composition.strip().addAscii("×", NORMAL_COLOUR);
     }},
    {"a control character as ASCII", ".*printableAsciiAt",
     [](Console& c) {
       CellSpace space;
       Composition composition(c, space);
       // The condition is true so that the newline is really offered to the strip.
       composition.strip().addCharIf(true, '\n', NORMAL_COLOUR);
     }},
};

// A row's cells: every column 0..79, every run ending on the row.
constexpr Misuse kRowMisuses[] = {
    {"a cell past the last column", "0 <= column && column < kColumns",
     [](Console&) { static_cast<void>(Row().code(kColumns)); }},
    {"a colour before the first column", "0 <= column && column < kColumns",
     [](Console&) { static_cast<void>(Row().colour(-1)); }},
    {"a glyph past the last column", "0 <= column && column < kColumns",
     [](Console&) { static_cast<void>(Row().glyph(kColumns)); }},
    {"a mark past the last column", "0 <= column && column < kColumns",
     [](Console&) { Row().addMark(kColumns, U'\u0301'); }},
    {"a character three columns wide", "width == 1 .. width == 2",
     [](Console&) { Row().put(0, U'a', 3, NORMAL_COLOUR); }},
    {"a wide character in the last column", ".*column . n <= kColumns",
     [](Console&) { Row().put(kColumns - 1, U'ｘ', 2, NORMAL_COLOUR); }},
    {"ASCII past the last column", ".*column . n <= kColumns",
     [](Console&) { Row().putAscii(kColumns - 4, "abcdefgh", 8, NORMAL_COLOUR); }},
    {"wide characters from past the last column", ".*column . n <= kColumns",
     [](Console&) {
       const std::string text = "ｘｘ";
       // The start is column 81, already beyond the limit of 80, so the sum breaks the rule
       // whatever width the text adds.
       Row().putWide(kColumns + 1, text.data(), text.data() + text.size(), NORMAL_COLOUR);
     }},
    {"decoded cells past the last column", ".*column . n <= kColumns",
     [](Console&) {
       const screen::CellRun& run = "abcd"_cells;
       // Four columns from column 78 would end at 82, past the 80 of the row, though the start
       // itself is on the row.
       Row().putCells(kColumns - 2, run.ascii, run.utf8, run.columns, NORMAL_COLOUR, run.text);
     }},
    {"a strip past the last column", ".*column . n <= kColumns",
     [](Console&) {
       const char8_t cells[8] = u8"abcd";
       const char8_t colours[8] = {};
       // Again 78 + 4 = 82. The arrays are longer than the four cells passed, so the arguments
       // stay within them and only the row is overrun.
       Row().putStrip(kColumns - 2, cells, colours, 4, nullptr, 0);
     }},
    {"text wider than the row", ".*column . n <= kColumns",
     [](Console&) {
       std::string out;
       // The width asked for is 81, one more than the row has, and it is refused even though the
       // row is empty.
       Row().appendText(out, kColumns + 1);
     }},
    {"a character decoded past the text's end", "pos < text.size",
     [](Console&) { static_cast<void>(screen::decodeAt("a", 1)); }},
    {"a packed character that is ASCII", "packed == 0",
     [](Console&) {
       char out[4];
       screen::unpackUtf8('a', out);
     }},
};

// The console's window and cursor.
constexpr Misuse kConsoleMisuses[] = {
    {"the window row below the last", "0 <= row && row < kRows",
     [](Console& c) { static_cast<void>(c.windowRow(kRows)); }},
    {"the window row above the first", "0 <= row && row < kRows",
     [](Console& c) { static_cast<void>(c.windowRow(-1)); }},
    {"a tab past the row's end", "0 <= column && column <= kColumns",
     [](Console& c) { c.tabTo(kColumns + 1); }},
    {"text aside that does not end on its row", "text.size.. <= .*kColumns - column",
     [](Console& c) { c.writeAside(kColumns - 1, 3, "ab"); }},
    {"text aside from past the last column", "0 <= column && column < kColumns",
     [](Console& c) { c.writeAside(kColumns, 3, ""); }},
    {"text aside longer than kAsideMax", ".*text.size.. <= size_t.kAsideMax",
     [](Console& c) { c.writeAside(0, 3, std::string(Console::kAsideMax + 1, 'a')); }},
    {"text aside that is not ASCII", ".*printableAsciiAt",
     [](Console& c) { c.writeAside(0, 3, "×"); }},
};

// The numbers' divisors and digits; an exact fraction's in every build.
constexpr Misuse kNumberMisuses[] = {
    {"a multiple of 0", "!divisor.isZero", [](Console&) { number::isMultipleOf(6, 0); }},
    {"a multiple of 0, not whole", "!divisor.isZero",
     [](Console&) { number::isMultipleOf(0.5_dec, 0); }},
    {"a multiple of 0 on the plain path", "!divisor.isZero",
     [](Console&) { number::isMultipleOfAny(6, 0); }},
    {"a quotient by 0", "!den.isZero", [](Console&) { number::decimalQuotient(1, 0, 12); }},
    {"a quotient by 0 on the plain path", "!den.isZero",
     [](Console&) { number::decimalQuotientAny(1, 0, 12); }},
    {"an approximate quotient by 0", "!den.isZero",
     [](Console&) { number::approximateQuotient(1, 0); }},
    {"a small whole number of five digits", "whole < 10000",
     [](Console&) {
       char out[8];
       // 10000 is the first value refused; 9999, with four digits, is the largest allowed.
       number::writeSmallWhole(10000, out);
     }},
    {"digits beyond kMostDigits", "digits < .*kPowersOfTen.kMostDigits",
     [](Console&) {
       char out[64];
       // Thirteen digits with the exponent 0: the text would be short enough, so it is the count
       // of digits that is refused.
       number::writeDigits(false, 1234567890123, 0, out);
     }},
    {"digits longer than twenty characters written out", "positionalLength",
     [](Console&) {
       char out[64];
       // The reverse case: a single digit, but 1 followed by twenty zeros is 21 characters, one
       // over the limit.
       number::writeDigits(false, 1, 20, out);
     }},
    {"a fraction over 0", "den != 0", [](Console&) { number::Rational::fraction(1, 0); }, true},
    {"a division by 0", "b.num_ != 0", [](Console&) { number::Rational(1) / number::Rational(0); },
     true},
    {"a decimal fraction over 0", ".*!den.isZero", [](Console&) { steps::reduceFraction(1, 0); }},
    {"a fraction of a negative number", "!num.isNegative",
     [](Console&) { steps::reduceFraction(-1, 2); }},
};

// The term table's eleven rows, checked in every build.
constexpr Misuse kTableMisuses[] = {
    {"row 11", "0 <= row && row < kRows",
     [](Console&) { static_cast<void>(model::TermTable().at(model::TermTable::kRows)); }, true},
    {"row -1", "0 <= row && row < kRows",
     [](Console&) {
       // A const table, where the row 11 case uses one that is not const, so the index is tested
       // both ways.
       const model::TermTable t;
       static_cast<void>(t.at(-1));
     },
     true},
    {"12 terms in use", "0 <= termCount && termCount <= kRows",
     [](Console&) {
       model::TermTable t;
       // Setting the count is not checked, since it is a plain member; the rule is tested when
       // terms() uses it.
       t.termCount = 12;
       static_cast<void>(t.terms());
     },
     true},
    {"-1 terms in use", "0 <= termCount && termCount <= kRows",
     [](Console&) {
       model::TermTable t;
       t.termCount = -1;
       // Read through a const view, unlike the case above. A negative count turned into an
       // unsigned size would be enormous, so the lower bound matters as much as the upper.
       static_cast<void>(std::as_const(t).terms());
     },
     true},
};

// The terminal's output buffer, and its line editor, which readline holds one of.
constexpr Misuse kTerminalMisuses[] = {
    {"bytes committed before those already written", ".*next_ <= end",
     [](Console&) {
       // No open file has the descriptor -1, so the case works on the buffer alone.
       terminal::FdOutput out(-1);
       char* const room = out.reserve(8);
       out.commit(room + 8);
       // The first commit moved the end of the written bytes to room + 8; going back to room would
       // take those eight away again.
       out.commit(room);
     }},
    {"two line editors", "activeInput == nullptr",
     [](Console&) {
       terminal::SignalGuard signals(-1, false, -1);
       // Still alive when the second reader is made, which is what breaks the rule; one after the
       // other would be allowed.
       const terminal::ReadlineReader first(signals, stderr, false, false);
       const terminal::ReadlineReader second(signals, stderr, false, false);
     }},
};

// Runs every case of a table, or without checks only those marked everyBuild, and names the
// failing one by its misuseName.
void expectEachStops(std::span<const Misuse> misuses) {
  for (const Misuse& m : misuses) {
    // Without checks these misuses would run on past the broken rule, and EXPECT_DEATH would fail
    // for want of a stop.
    if (!m.everyBuild && !base::kChecks) continue;
    // The block runs in a child process, so a stop ends only the child and the loop goes on to the
    // next case. The pattern is matched against the child's stderr, so dying for another reason
    // does not pass.
    EXPECT_DEATH(
        {
          MemoryConsole mc;
          mc.console().moveCursor(30, 5);
          m.misuse(mc.console());
        },
        std::string("ichiji: broken rule: ") + m.rule)
        << m.misuseName;
  }
}

// GoogleTest runs suites whose names end in DeathTest before the others. No case in this table is
// marked everyBuild, so without checks the test passes with nothing run.
TEST(BrokenRuleDeathTest, ComposingOnTheRow) { expectEachStops(kCompositionMisuses); }
TEST(BrokenRuleDeathTest, ARowsCells) { expectEachStops(kRowMisuses); }
TEST(BrokenRuleDeathTest, TheConsolesWindowAndCursor) { expectEachStops(kConsoleMisuses); }
// Without checks only the two cases on exact fractions are left: a fraction over 0 and a division
// by 0.
TEST(BrokenRuleDeathTest, DivisorsAndDigits) { expectEachStops(kNumberMisuses); }
// Every case here is marked everyBuild, so none is skipped in either build.
TEST(BrokenRuleDeathTest, TheTermTablesRows) { expectEachStops(kTableMisuses); }
TEST(BrokenRuleDeathTest, TheTerminalsOutputAndLineEditor) { expectEachStops(kTerminalMisuses); }

}  // namespace
