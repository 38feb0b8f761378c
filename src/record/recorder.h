// The practice record built as the run goes: the observer that a host passes into practice
// when a record is asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "practice/observer.h"
#include "record/record.h"

namespace record {

// The UTC time `seconds` after the epoch as a record writes it: "2027-01-04T09:30:00Z".
std::string utcText(int64_t seconds);

class Recorder final : public practice::SessionObserver {
 public:
  // `head`: the record's fields but its equations. `now`: the clock, in seconds.
  // `ended`: called with the whole record after each equation ends.
  Recorder(Record head, std::function<int64_t()> now, std::function<void(const Record&)> ended);

  void equationStarted(std::string_view typed) override;
  void lineAccepted(std::string_view typed, std::string_view heading) override;
  void lineRefused(std::string_view typed, std::string_view kind,
                   std::string_view message) override;
  void hintAsked(int level) override;
  void gaveUp() override;
  void equationEnded(practice::Ending ending) override;

  const Record& record() const { return record_; }

 private:
  // The equation the events are of; one must have started.
  Equation& open();

  Record record_;
  std::function<int64_t()> now_;
  std::function<void(const Record&)> ended_;
  bool open_ = false;
  int64_t startedAt_ = 0;
};

}  // namespace record
