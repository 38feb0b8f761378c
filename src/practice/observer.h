// What happens in a run of practice, told as it happens to whoever keeps it (the practice
// record): an observer the host passes into the run, called once for each event.
#pragma once

#include <array>
#include <string_view>

namespace practice {

// How an equation ended.
enum class Ending {
  kRight,          // x = the answer, finished
  kNoSolution,     // 不能, rightly
  kEverySolution,  // 不定, rightly
  kUnreduced,      // a right answer left unreduced, then a blank line or the end
  kUnfinished,     // the run ended before the equation did
  kSolutionShown,  // the rest of the solution shown: a give-up, or the last hint
};

// The name of each ending, in the order of Ending, as the record and the class table write it.
inline constexpr std::array<std::string_view, 6> kEndingNames = {
    "正解", "不能", "不定", "約分わすれ", "途中", "解き方を表示"};

constexpr std::string_view endingName(Ending ending) {
  return kEndingNames[static_cast<size_t>(ending)];
}

// The events of a run. Every equation that starts ends, with one of Ending, before the
// next one starts; the events of its working come between.
class SessionObserver {
 public:
  virtual ~SessionObserver() = default;
  // An equation read and taken, `typed` as the student typed it.
  virtual void equationStarted(std::string_view typed) = 0;
  // A line of working accepted under `heading`, as the student saw it: "〇 移項", "〇 変形",
  // "〇 正解".
  virtual void lineAccepted(std::string_view typed, std::string_view heading) = 0;
  // A line refused with the first line of what the student was told; `kind` is the
  // mistake's name in kMistakeTable, or "" when no kind explains the line.
  virtual void lineRefused(std::string_view typed, std::string_view kind,
                           std::string_view message) = 0;
  // A hint asked, `level` 1 (what to do), 2 (how) or 3 (the next line drawn).
  virtual void hintAsked(int level) = 0;
  // An empty line at the step prompt: the rest of the solution asked for.
  virtual void gaveUp() = 0;
  virtual void equationEnded(Ending ending) = 0;
};

// The observer of a run that keeps nothing.
class NoObserver final : public SessionObserver {
 public:
  void equationStarted(std::string_view) override {}
  void lineAccepted(std::string_view, std::string_view) override {}
  void lineRefused(std::string_view, std::string_view, std::string_view) override {}
  void hintAsked(int) override {}
  void gaveUp() override {}
  void equationEnded(Ending) override {}
};

}  // namespace practice
