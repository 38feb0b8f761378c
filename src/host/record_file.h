// The console host's files of practice records: one written whole (by a rename) after each
// equation, and the class table of the records named.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "practice/observer.h"

namespace host {

// The record of the run that the command line asks for (-p --record FILE), kept in FILE:
// written whole at once when created and again after each equation ends.
class RecordFile {
 public:
  // `seed`: the seed the run's problems are drawn from.
  RecordFile(const app::CommandLine& command, int64_t seed);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The observer to pass into practice.
  practice::SessionObserver& observer();
  // Whether a write failed (it was reported on standard error).
  bool failed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// ichiji --class FILE...: the class table of the records in the files, as text or CSV on
// standard output; a file that is not a record is named with the reason and passed over.
// The exit status: 1 when any file was passed over or the output failed.
int runClass(const app::CommandLine& command, bool stdoutClosed);

}  // namespace host
