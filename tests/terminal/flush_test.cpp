// When finished rows reach the output: before every read that may wait for someone to
// type, and not for each line that is already waiting in the input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/row_writer.h"
#include "terminal/stream_reader.h"

namespace terminal {
using namespace screen;
namespace {

// Records rows and flushes in the order they come (a flush right after a flush is one).
class EventWriter : public RowWriter {
 public:
  void clearScreen() override {}
  void writeRow(const Row& row) override { events.push_back(plainText(row)); }
  void flush() override {
    if (events.empty() || events.back() != "<flush>") events.push_back("<flush>");
  }
  std::vector<std::string> events;
};

// A stream reader that cannot tell whether its next line is there (a terminal, say).
class WaitingReader : public StreamReader {
 public:
  using StreamReader::StreamReader;
  bool ready() const override { return false; }
};

TEST(Flush, LinesAlreadyWaitingAreServedWithoutAFlushEach) {
  std::istringstream in("2x=6\n3x=1\n");
  StreamReader reader(in);
  EventWriter writer;
  Console c(writer, reader);
  EXPECT_EQ(c.readLine("p"), "2x=6");
  EXPECT_EQ(c.readLine("p"), "3x=1");
  EXPECT_EQ(writer.events, (std::vector<std::string>{"p? 2x=6", "p? 3x=1"}));
  // The input is used up: the next read may wait, so everything is shown first.
  EXPECT_EQ(c.readLine("p"), std::nullopt);
  EXPECT_EQ(writer.events, (std::vector<std::string>{"p? 2x=6", "p? 3x=1", "<flush>", "p?"}));
}

TEST(Flush, EveryReadThatMayWaitShowsTheRowsFirst) {
  std::istringstream in("2x=6\n3x=1\n");
  WaitingReader reader(in);
  EventWriter writer;
  Console c(writer, reader);
  c.write("above");
  c.endLine();
  EXPECT_EQ(c.readLine("p"), "2x=6");
  c.write("answer");
  c.endLine();
  EXPECT_EQ(c.readLine("p"), "3x=1");
  EXPECT_EQ(writer.events, (std::vector<std::string>{"above", "<flush>", "p? 2x=6", "answer",
                                                     "<flush>", "p? 3x=1"}));
}

}  // namespace
}  // namespace terminal
