// The practice record kept in its file: written beside it as FILE.tmp and renamed over it,
// with the ending signals held back meanwhile, so that FILE always holds a whole record.
#include "host/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "app/report.h"
#include "problems/problems.h"
#include "record/recorder.h"
#include "terminal/fd_output.h"

namespace host {

namespace {

// Writes `text` to `path` through `path`.tmp; 0, or the errno of what failed.
int saveWhole(const std::string& path, const std::string& text) {
  sigset_t ending, before;
  sigemptyset(&ending);
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, &before);
  const std::string temporary = path + ".tmp";
  int error = 0;
  // Beside the target, so the rename stays within one directory; O_TRUNC drops what an earlier run
  // may have left there.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
  } else {
    {
      terminal::FdOutput out(fd);
      out.write(text);
      out.flush();
      error = out.error();
    }
    // Data reaches the disk before the rename, or a system crash could leave the new name on an
    // incomplete file. The first error is the one kept, and the close happens even after one.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
  }
  // Restores the caller's mask instead of unblocking, so a signal blocked before stays blocked;
  // one that arrived meanwhile is delivered here.
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return error;
}

record::Record head(const app::CommandLine& command, int64_t seed) {
  record::Record r;
  r.ichiji = std::string(app::version());
  r.name = command.name;
  r.number = command.number;
  r.started = record::utcText(std::time(nullptr));
  r.level = command.level;
  r.seed = seed;
  r.generator = problems::kGeneratorVersion;
  return r;
}

}  // namespace

// The recorder's callback captures `this`, so a State must stay at one address; RecordFile holds
// it by pointer.
struct RecordFile::State {
  std::string path;
  bool failed = false;
  record::Recorder recorder;

  State(const app::CommandLine& command, const record::Record& first)
      : path(command.record),
        recorder(
            first, [] { return static_cast<int64_t>(std::time(nullptr)); },
            [this](const record::Record& r) { save(r); }) {}

  void save(const record::Record& r) {
    const int error = saveWhole(path, record::writeRecord(r));
    if (error != 0 && !failed) app::reportError(path, error);
    // Once set it stays set, even if a later save succeeds, so only the first failure is reported
    // and the run still ends with kFileError.
    failed = failed || error != 0;
  }
};

RecordFile::RecordFile(const app::CommandLine& command, int64_t seed) {
  const record::Record first = head(command, seed);
  state_ = std::make_unique<State>(command, first);
  // Saved before any equation, so runMode can stop on an unwritable path before practice starts.
  state_->save(first);
}

RecordFile::~RecordFile() = default;

practice::SessionObserver& RecordFile::observer() { return state_->recorder; }

bool RecordFile::failed() const { return state_->failed; }

}  // namespace host
