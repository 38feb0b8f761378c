// Starts each program RUNS times, alternating between them, with standard input at its
// end (/dev/null) and standard output discarded; prints the median wall time of each in
// microseconds, one per line. Usage: startup_timer RUNS PROGRAM...
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

// Wall time of one run in microseconds; negative when the program did not exit with 0.
double timeOnce(const char* program, int devNull) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, devNull, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(program), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: startup_timer RUNS PROGRAM...\n", stderr);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const int programs = argc - 2;
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull < 0 || runs < 1) return 2;
  std::vector<std::vector<double>> times(programs);
  for (int r = 0; r < runs; ++r) {
    for (int p = 0; p < programs; ++p) {
      const double t = timeOnce(argv[2 + p], devNull);
      if (t < 0) {
        std::fprintf(stderr, "startup_timer: %s failed\n", argv[2 + p]);
        return 1;
      }
      times[p].push_back(t);
    }
  }
  for (auto& t : times) {
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    std::printf("%.1f\n", t[t.size() / 2]);
  }
  return 0;
}
