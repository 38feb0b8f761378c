// The events of practice gathered into the record's equations.
#include "record/recorder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "base/check.h"

namespace record {

// Builds a Record from practice events as they come. equationStarted appends an equation, the
// line, hint and give-up events append to its work, and equationEnded closes it and hands over the
// whole record so far. open_ guards this order: events in between go through open(), which checks
// it.
std::string utcText(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

Recorder::Recorder(Record head, std::function<int64_t()> now,
                   std::function<void(const Record&)> ended)
    : record_(std::move(head)), now_(std::move(now)), ended_(std::move(ended)) {}

Equation& Recorder::open() {
  ICHIJI_CHECK(open_);  // an event comes between an equation's start and its end
  // The reference holds until the next equation is appended, which may move the vector's elements.
  return record_.equations.back();
}

void Recorder::equationStarted(std::string_view typed) {
  ICHIJI_CHECK(!open_);  // an equation starts after the one before ended
  Equation e;
  e.equation = typed;
  record_.equations.push_back(std::move(e));
  open_ = true;
  startedAt_ = now_();
}

void Recorder::lineAccepted(std::string_view typed, std::string_view heading) {
  // The step's name after "〇 ".
  constexpr std::string_view kMark = "〇 ";
  // "〇 移項" is stored as "移項"; a heading without the mark is kept whole.
  if (heading.starts_with(kMark)) heading.remove_prefix(kMark.size());
  Work w;
  w.line = typed;
  w.step = heading;
  open().work.push_back(std::move(w));
}

void Recorder::lineRefused(std::string_view typed, std::string_view kind,
                           std::string_view message) {
  Work w;
  w.kind = Work::Kind::kRefused;
  w.line = typed;
  w.mistake = kind;
  w.message = message;
  open().work.push_back(std::move(w));
}

void Recorder::hintAsked(int level) {
  Work w;
  w.kind = Work::Kind::kHint;
  w.hint = level;
  open().work.push_back(std::move(w));
}

void Recorder::gaveUp() {
  Work w;
  w.kind = Work::Kind::kGiveUp;
  open().work.push_back(std::move(w));
}

void Recorder::equationEnded(practice::Ending ending) {
  Equation& e = open();
  e.ending = ending;
  // A start at 1000 and an end at 1075 give 75. A clock set back in between gives 0, as readRecord
  // refuses negative seconds.
  e.seconds = std::max<int64_t>(0, now_() - startedAt_);
  open_ = false;
  // Runs after the equation is closed, so the callback sees its ending and time. An empty callback
  // is skipped.
  if (ended_) ended_(record_);
}

}  // namespace record
