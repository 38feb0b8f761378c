// The main loop around the parser: rejected lines are reported and asked again, and
// leave nothing behind for the next line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace tutor {
namespace {

using testing_support::runSession;

// Checks that a rejected line adds only its own prompt row and error rows to a session. The first
// test derives the expected rows from a run of the accepted line alone, so it need not know how
// that line is solved; the second spells out the rows after the banner.
constexpr int kBannerRows = 12;
const std::string kPrompt = "一次方程式を入力しなさい? ";

TEST(MainLoop, RejectedLineThenAcceptedOneReadsAsTheAcceptedOneAlone) {
  const struct {
    const char* rejected;
    std::vector<std::string> errors;
    const char* accepted;
  } kCases[] = {
      {"3(x+1)/2=4y", {"error 文字「y」がある"}, "x+1=3"},
      {"2(x/3+1=5", {"error ) が足りない"}, "x-1=2"},
      {"x/3+1/4=2x/", {"error 0 では割れない"}, "x+1=2x"},
      {"x+1+2+3+4+5=6+7+8+9+10+11", {"error 項が多すぎます"}, "2(x-1)=3x/4"},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string> alone = runSession(std::string(c.accepted) + "\n");
    ASSERT_GT(alone.size(), static_cast<size_t>(kBannerRows + 3)) << c.accepted;
    std::vector<std::string> expected(alone.begin(), alone.begin() + kBannerRows);
    expected.push_back(kPrompt + c.rejected);
    expected.insert(expected.end(), c.errors.begin(), c.errors.end());
    // Row 12 of the lone run is the prompt with the accepted line. For x+1=3 the expected rows are
    // thus 12 of banner, the rejected prompt, one error, then the lone run from row 12 on.
    expected.push_back(alone[kBannerRows]);
    expected.insert(expected.end(), alone.begin() + kBannerRows + 1, alone.end());
    EXPECT_EQ(runSession(std::string(c.rejected) + "\n" + c.accepted + "\n"), expected)
        << c.rejected;
  }
}

TEST(MainLoop, TwoRejectedLinesInARowAskThreeTimesWithoutSeparators) {
  // The escape character is shown as ^[ in both echo and message. The second line fails two checks
  // and gets two errors; the empty third line ends the session at a bare prompt.
  const std::vector<std::string> lines = runSession("2x=3\x1b\n2x+3\n\n");
  const std::vector<std::string> tail(lines.begin() + kBannerRows, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      kPrompt + "2x=3^[",
                      "error 文字「^[」がある",
                      kPrompt + "2x+3",
                      "error = がない",
                      "error 右辺がない",
                      "一次方程式を入力しなさい?",
                  }));
}

}  // namespace
}  // namespace tutor
