// The practice record: written and read back equal, refused with its reason, built from a
// run of practice, and counted into the class table as text and CSV.
#include "record/record.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "practice/mistakes.h"
#include "practice/session.h"
#include "record/class_table.h"
#include "record/link.h"
#include "record/recorder.h"
#include "screen/text.h"
#include "support/session.h"

namespace {

using practice::Ending;
using record::Equation;
using record::Record;
using record::Work;

// An accepted line: `kind` keeps its default, and `step` names what the line did.
Work line(std::string typed, std::string step) {
  Work w;
  w.line = std::move(typed);
  w.step = std::move(step);
  return w;
}

// An empty `kind` stands for a mistake with no name, which the class table counts under
// otherMistakes.
Work refused(std::string typed, std::string kind, std::string message) {
  Work w;
  w.kind = Work::Kind::kRefused;
  w.line = std::move(typed);
  w.mistake = std::move(kind);
  w.message = std::move(message);
  return w;
}

Work hint(int level) {
  Work w;
  w.kind = Work::Kind::kHint;
  w.hint = level;
  return w;
}

Work giveUp() {
  Work w;
  w.kind = Work::Kind::kGiveUp;
  return w;
}

Equation equation(std::string typed, std::vector<Work> work, Ending ending, int64_t seconds) {
  Equation e;
  e.equation = std::move(typed);
  e.work = std::move(work);
  e.ending = ending;
  e.seconds = seconds;
  return e;
}

// The record most tests start from. It holds lines accepted and refused, a mistake with and
// without a name, hints, a give-up and an equation with no work at all. ClassTable adds up its
// numbers, so a change here changes the totals expected there.
Record sample() {
  Record r;
  r.ichiji = "1.0.0";
  // The quotes and the final backslash must be escaped in JSON, or the text would not read back.
  r.name = "山田 \"太郎\"\\";
  r.number = 12;
  r.started = "2027-01-04T09:30:00Z";
  r.level = 3;
  r.seed = 2147483647;
  r.generator = 1;
  r.equations = {
      equation("2x+3=7",
               {line("2x=4", "移項"), hint(1), refused("x=3", "計算", "✕ 4÷2 は 2 です"),
                refused("x=5", "", "✕ 前の式と解が変わっています"), line("x=2", "正解")},
               Ending::kRight, 75),
      equation("3x=6", {hint(1), hint(2), hint(3)}, Ending::kSolutionShown, 20),
      equation("x+1=x", {giveUp()}, Ending::kSolutionShown, 3),
      equation("x=12/3", {}, Ending::kUnfinished, 0),
  };
  return r;
}

// The check does not stop the caller, but for a refusal the last std::get throws, so no test goes
// on with a record that was not read.
record::ReadRecord readOk(const std::string& text) {
  auto read = record::readRecord(text);
  EXPECT_TRUE(std::holds_alternative<record::ReadRecord>(read))
      << std::get<record::Refusal>(read).english;
  return std::get<record::ReadRecord>(read);
}

// Covers the optional parts both present and absent: a sheet with its number, and a student with
// neither name nor number.
TEST(PracticeRecord, WrittenAndReadBackEqual) {
  Record withSheet = sample();
  withSheet.sheet =
      record::SheetOrigin{.level = 2, .count = 10, .seed = 77, .generator = 1, .version = "B"};
  withSheet.equations[0].sheetNumber = 4;
  Record anonymous = sample();
  anonymous.name.clear();
  anonymous.number.reset();
  for (const Record& r : {sample(), withSheet, anonymous}) {
    const std::string text = record::writeRecord(r);
    const record::ReadRecord back = readOk(text);
    EXPECT_EQ(back.record, r);
    EXPECT_EQ(back.id, record::recordId(r));
    // Writing what was read gives the same bytes, so a record can be read and written again
    // without changing.
    EXPECT_EQ(record::writeRecord(back.record), text);
  }
  // The id follows the content: any change gives another.
  Record other = sample();
  // One second more, 76 for 75, is enough for another id.
  other.equations[0].seconds = 76;
  EXPECT_NE(record::recordId(other), record::recordId(sample()));
}

// Each case damages a good record in one place and expects the exact reason. The replaced lengths
// are in bytes, and a search that finds nothing makes replace throw, so a change in the written
// format shows up here.
TEST(PracticeRecord, RefusedWithTheReason) {
  const std::string good = record::writeRecord(sample());
  std::string edited = good;
  // Each of these characters takes three bytes in UTF-8, so six bytes are one name for another.
  // The id stays as it was and no longer matches.
  edited.replace(edited.find("山田"), 6, "佐藤");
  std::string otherFormat = good;
  otherFormat.replace(otherFormat.find("practice/1"), 10, "practice/2");
  std::string badLevel = good;
  // The number becomes a string. The reason expected names the field, although the content has
  // changed as well, so a damaged field is reported ahead of the id.
  badLevel.replace(badLevel.find("\"level\": 3"), 10, "\"level\": \"3\"");
  std::string badEnd = good;
  const std::string right = "\"end\": \"正解\"";
  badEnd.replace(badEnd.find(right), right.size(), "\"end\": \"まる\"");
  std::string huge = good;
  // The blanks go in before the last two bytes, inside the text, and alone are as many as the
  // limit allows.
  huge.insert(huge.size() - 2, std::string(record::kMaxRecordBytes, ' '));
  const struct {
    std::string text;
    std::string_view english;
  } kCases[] = {
      {good.substr(0, good.size() / 2), "a practice record cut short or damaged (not whole JSON)"},
      {"", "not a practice record"},
      {"hello\n", "not a practice record"},
      {"{\"a\": 1}", "not a practice record"},
      {"[1, 2]", "not a practice record"},
      {"{\"format\": \"ichiji-summary/1\"}", "not a practice record"},
      {otherFormat, "a practice record of another format (ichiji-practice/2)"},
      {badLevel, "a damaged practice record (level)"},
      {badEnd, "a damaged practice record (end)"},
      {edited, "a practice record whose id does not match what it holds (changed by hand?)"},
      {huge, "larger than 1 MB"},
  };
  for (const auto& c : kCases) {
    const auto read = record::readRecord(c.text);
    ASSERT_TRUE(std::holds_alternative<record::Refusal>(read)) << c.english;
    const record::Refusal& refusal = std::get<record::Refusal>(read);
    EXPECT_EQ(refusal.english, c.english);
    // The Japanese reason must be there, but its wording is not fixed by this test.
    EXPECT_FALSE(refusal.japanese.empty());
  }
  // Just under the limit is read.
  std::string padded = good;
  // Fills the text up to exactly kMaxRecordBytes, so the limit itself is allowed and blanks at the
  // end do not disturb the reading.
  padded.append(record::kMaxRecordBytes - good.size(), ' ');
  readOk(padded);
}

// The record that practice builds from `input` typed through a pipe.
Record recorded(const std::string& input) {
  testing_support::MemoryConsole mc(input);
  // A clock that moves on 5 seconds at each reading makes the recorded times the same on every
  // run. It and `saves` are declared before the recorder, whose callbacks hold references to them.
  int64_t clock = 100;
  int saves = 0;
  record::Recorder recorder(
      {}, [&clock] { return clock += 5; }, [&saves](const Record&) { ++saves; });
  practice::PracticeOptions options;
  // The inputs put a blank line after an equation, and practice has to go on to the next one.
  options.blankLineEnds = false;
  options.observer = &recorder;
  practice::runPractice(mc.console(), options);
  // Saved after each equation that ended.
  EXPECT_EQ(saves, static_cast<int>(recorder.record().equations.size()));
  return recorder.record();
}

// One input takes five equations to five different ends, and the record must hold what was typed,
// in order, with how each was judged.
TEST(PracticeRecord, PracticeTellsEveryEvent) {
  const Record r = recorded(
      "2x+3=7\n2x=10\n?\n?\n2x=4\nx=2\n\n"  // a slip, two hints, right
      "x+1=x+3\n不定\n不能\n\n"             // a wrong word, then the right one
      "3x=12\nx=12/3\n\n"                   // left unreduced
      "5x=10\n\n"                           // given up
      "4x=8\n2x=4\n");                      // the input ends: unfinished
  // Fatal, as the checks below index into the list.
  ASSERT_EQ(r.equations.size(), 5u);
  const Equation& first = r.equations[0];
  EXPECT_EQ(first.equation, "2x+3=7");
  ASSERT_EQ(first.work.size(), 5u);
  EXPECT_EQ(first.work[0].kind, Work::Kind::kRefused);
  EXPECT_EQ(first.work[0].line, "2x=10");
  // 2x=10 comes from 7 + 3, the 3 having moved across without changing its sign.
  EXPECT_EQ(first.work[0].mistake, "移項の符号");
  EXPECT_TRUE(first.work[0].message.starts_with("✕ ")) << first.work[0].message;
  // Asking twice for the same equation raises the hint level from 1 to 2.
  EXPECT_EQ(first.work[1], hint(1));
  EXPECT_EQ(first.work[2], hint(2));
  EXPECT_EQ(first.work[4], line("x=2", "正解"));
  EXPECT_EQ(first.ending, Ending::kRight);
  // One clock reading at the start and one at the end: a single step of 5.
  EXPECT_EQ(first.seconds, 5);

  const Equation& words = r.equations[1];
  ASSERT_EQ(words.work.size(), 2u);
  EXPECT_EQ(words.work[0].kind, Work::Kind::kRefused);
  // A wrong word is refused, but it has no named mistake.
  EXPECT_EQ(words.work[0].mistake, "");
  EXPECT_EQ(words.work[1], line("不能", "正解"));
  // The right word ends the equation with the kind of answer it has, not with kRight.
  EXPECT_EQ(words.ending, Ending::kNoSolution);

  // 12/3 has the right value, 4, but is not worked out, so it gets an ending of its own.
  EXPECT_EQ(r.equations[2].ending, Ending::kUnreduced);
  // A blank line with no work before it is a give-up, and the solution is shown.
  EXPECT_EQ(r.equations[3].work, std::vector<Work>{giveUp()});
  EXPECT_EQ(r.equations[3].ending, Ending::kSolutionShown);
  EXPECT_EQ(r.equations[4].ending, Ending::kUnfinished);
  // The accepted 2x=4 is kept although the equation was never finished.
  EXPECT_EQ(r.equations[4].work.size(), 1u);
}

// Takes a record through its text to get the ReadRecord, with its id, that the builder is given.
record::ReadRecord read(Record r) { return readOk(record::writeRecord(r)); }

TEST(ClassTable, OneRowPerStudentCountedOnce) {
  Record a = sample();  // 12: one right with a slip and a hint; one shown after hints
  Record b = sample();  // 12 again, another run: the same student
  // Another start time gives another id, so this run is counted beside the first and not taken for
  // a copy.
  b.started = "2027-01-05T09:30:00Z";
  b.equations = {equation("x=1", {line("x=1", "正解")}, Ending::kRight, 60)};
  Record c;  // 3, a right first time, 不定
  c.name = "佐藤";
  c.number = 3;
  c.equations = {equation("x=x", {line("不定", "正解")}, Ending::kEverySolution, 30),
                 equation("2x=4",
                          {refused("x=8", "割る向き", "✕"), refused("x=8", "割る向き", "✕"),
                           line("x=2", "正解")},
                          Ending::kRight, 30)};
  record::ClassBuilder builder;
  EXPECT_TRUE(builder.add(read(a)));
  // The same content has the same id, so add refuses it and nothing is counted twice.
  EXPECT_FALSE(builder.add(read(a)));  // handed in twice
  EXPECT_TRUE(builder.add(read(b)));
  EXPECT_TRUE(builder.add(read(c)));
  const record::ClassTable t = builder.table();
  // Three records make two rows, because a and b have the same name and number. The rows go by
  // number, 3 before 12, not by the order they were added.
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].number, 3);
  EXPECT_EQ(t.rows[1].number, 12);
  // 割る向き was made twice and 計算 once. The counts in each row follow this order, so kinds[1] of a
  // student is 計算.
  EXPECT_EQ(t.kinds[0], "割る向き");  // the class's most common first
  EXPECT_EQ(t.kinds[1], "計算");
  const record::StudentRow& yamada = t.rows[1];
  // 2x+3=7 from the first run and x=1 from the second.
  EXPECT_EQ(yamada.solved, 2);
  // Only x=1 counts; 2x+3=7 came right after two refusals and a hint.
  EXPECT_EQ(yamada.firstTime, 1);
  // One hint on 2x+3=7 and three on 3x=6.
  EXPECT_EQ(yamada.hints, 4);
  // The solution was shown for 3x=6 and for x+1=x.
  EXPECT_EQ(yamada.shown, 2);
  // The time of every equation counts, solved or not; the unfinished one adds 0.
  EXPECT_EQ(yamada.seconds, 75 + 20 + 3 + 60);
  EXPECT_EQ(yamada.kinds[1], 1);
  // The refusal of x=5, which has no named kind.
  EXPECT_EQ(yamada.otherMistakes, 1);
  // 不定 for x=x counts as solved at the first try, while 2x=4 took two refusals.
  EXPECT_EQ(t.rows[0].firstTime, 1);
  EXPECT_EQ(t.totals.kinds[0], 2);
  EXPECT_EQ(t.totals.solved, 4);
}

TEST(ClassTable, TextFitsAndShowsNoControl) {
  record::ClassBuilder builder;
  Record r;
  // The name starts with U+202E, which reverses the direction of text, and an escape sequence for
  // colour, and is long enough to press on the row's width.
  r.name = "\xE2\x80\xAE\x1B[31mとても長い名前の生徒さんです";
  r.number = 1;
  // One mistake of each kind in the table asks for as many columns as there can be.
  for (const practice::MistakeKind& k : practice::kMistakeTable) {
    r.equations.push_back(
        equation("x=1", {refused("x=2", std::string(k.name), "✕")}, Ending::kUnfinished, 1));
  }
  builder.add(read(r));
  const std::string text = record::classText(builder.table());
  size_t start = 0;
  // Walks the rows that end in a newline; `end` is set in the condition and the next row starts
  // just after it.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string row = text.substr(start, end - start);
    // Measured in screen columns, not bytes, since the Japanese characters are wide.
    EXPECT_LE(screen::textWidth(row), 80) << row;
  }
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
  EXPECT_EQ(text.find("\xE2\x80\xAE"), std::string::npos);
  // The direction mark is not dropped silently but spelled out as visible text.
  EXPECT_NE(text.find("<U+202E>"), std::string::npos) << text;
  EXPECT_NE(text.find("その他"), std::string::npos);
}

TEST(ClassTable, CsvQuotesTextAndDisarmsFormulas) {
  record::ClassBuilder builder;
  Record r;
  // A spreadsheet would take a cell starting with "=" for a formula.
  r.name = "=HYPERLINK(\"x\")";
  r.number = 7;
  r.equations = {equation("x=1", {line("x=1", "正解")}, Ending::kRight, 90)};
  builder.add(read(r));
  const std::string csv = record::classCsv(builder.table());
  // The file starts with the UTF-8 byte order mark, by which spreadsheets recognise the encoding.
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF\"番号\",\"名前\",\"解いた式\",\"1回目で正解\""));
  // Rows are split by CR LF. An apostrophe before the "=" keeps the name as text, and the quotes
  // inside it are doubled. The 90 seconds appear as 1.5 minutes.
  EXPECT_NE(csv.find("\r\n7,\"'=HYPERLINK(\"\"x\"\")\",1,1,0,0,1.5,"), std::string::npos) << csv;
}

}  // namespace

namespace {

TEST(RecordLink, ReadBackAndRefused) {
  const std::string json = record::writeRecord(sample());
  const std::string payload = record::linkPayload(json);
  // Only base64url characters, with no "=" for padding, so the payload can stand in a link
  // unescaped.
  EXPECT_EQ(
      payload.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos);
  const auto back = record::linkText(payload);
  ASSERT_TRUE(std::holds_alternative<std::string>(back));
  EXPECT_EQ(std::get<std::string>(back), json);

  // Texts of one byte over the limit and of exactly the limit test it from both sides.
  const std::string bomb = record::linkPayload(std::string(record::kMaxRecordBytes + 1, ' '));
  const std::string justFits = record::linkPayload(std::string(record::kMaxRecordBytes, ' '));
  const struct {
    std::string payload;
    std::string_view english;  // "" when read
  } kCases[] = {
      {bomb, "larger than 1 MB"},
      {justFits, ""},
      {std::string(record::kMaxLinkBytes + 1, 'A'), "larger than 1 MB"},
      {payload.substr(0, payload.size() / 2), "a link cut short or damaged"},
      {"AAAA", "a link cut short or damaged"},
      {"a+b/", "a link that is not base64url"},
  };
  for (const auto& c : kCases) {
    // linkText gives back the text alone; whether it is a practice record is for readRecord to
    // say.
    const auto read = record::linkText(c.payload);
    if (c.english.empty()) {
      EXPECT_TRUE(std::holds_alternative<std::string>(read));
    } else {
      ASSERT_TRUE(std::holds_alternative<record::Refusal>(read)) << c.english;
      EXPECT_EQ(std::get<record::Refusal>(read).english, c.english);
    }
  }
}

// A payload runs from "#r=" to the first character that base64url does not use, and lines are
// counted from 1, blank ones included.
TEST(RecordLink, FoundWhateverComesBefore) {
  const std::string text =
      "山田です https://example.org/ichiji/index.html#r=AbC-_9 よろしく\n\n"
      "#r=\nno link here\nx#r=Zz#r=Q";
  const std::vector<record::FoundLink> links = record::findLinks(text);
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[0].line, 1);
  EXPECT_EQ(links[0].payload, "AbC-_9");
  EXPECT_EQ(links[1].line, 3);
  // A marker with nothing after it is still reported, with an empty payload.
  EXPECT_EQ(links[1].payload, "");
  EXPECT_EQ(links[2].line, 5);
  // The second "#" ends this payload and opens the next, so one line gives two links.
  EXPECT_EQ(links[2].payload, "Zz");
  EXPECT_EQ(links[3].payload, "Q");
}

}  // namespace
