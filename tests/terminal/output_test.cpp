// The buffered file output: what reaches the file is every byte reserved and committed, in
// order, across the points where its buffer is written out and for texts larger than it.
#include "screen/output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "terminal/fd_output.h"

namespace terminal {
using namespace screen;
namespace {

TEST(Output, FileGetsEveryCommittedByteAcrossFlushesAndLargeTexts) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string expected;
  {
    FdOutput out(fileno(file));
    for (int i = 0; i < 5000; ++i) {
      // Rows as a row writer puts them: more room reserved than is used.
      const std::string row = std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x');
      char* const room = out.reserve(400);
      std::memcpy(room, row.data(), row.size());
      out.commit(room + row.size());
      expected += row;
      if (i % 1000 == 0) {
        const std::string large(300000 + static_cast<size_t>(i), static_cast<char>('a' + i % 26));
        out.write(large);
        expected += large;
      }
      if (i == 4321) out.flush();
    }
    out.write("");
    EXPECT_FALSE(out.closed());
  }
  std::string written(expected.size() + 1, '\0');
  ASSERT_EQ(::pread(fileno(file), written.data(), written.size(), 0),
            static_cast<ssize_t>(expected.size()));
  written.resize(expected.size());
  EXPECT_TRUE(written == expected);
  std::fclose(file);
}

TEST(Output, StringGetsEveryCommittedByte) {
  StringOutput out;
  char* const room = out.reserve(10);
  std::memcpy(room, "abc", 3);
  out.commit(room + 3);
  out.write("");
  out.write("de");
  EXPECT_EQ(out.text, "abcde");
}

}  // namespace
}  // namespace terminal
