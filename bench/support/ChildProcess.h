#pragma once
// What the benchmarks that measure whole processes share: a body run in a forked child that
// reports its peak resident memory, programs started with chosen descriptors, their CPU time, and
// a private X server for the window cases.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace glorvin::bench {

// Runs `body` in a forked child (which starts with this process's resident pages: fork before
// building anything) and returns the child's peak resident memory in kB; nullopt when `body`
// returned false or the child died.
inline std::optional<long> PeakKilobytesInChild(const std::function<bool()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const bool ok = body();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long kb = ok ? usage.ru_maxrss : -1;
    (void)!write(fds[1], &kb, sizeof kb);
    _exit(0);
  }
  close(fds[1]);
  long kb = -1;
  if (child < 0 || read(fds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = -1;
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  if (kb < 0) return std::nullopt;
  return kb;
}

inline int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Starts a program (looked up on PATH). Each pair of `descriptors` puts this process's first
// descriptor at the child's second; without any, the child's stdout and stderr go to /dev/null.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<int, int>>& descriptors = {}) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  if (descriptors.empty()) {
    (void)!freopen("/dev/null", "w", stdout);
    (void)!freopen("/dev/null", "w", stderr);
  }
  for (const auto& [from, to] : descriptors) {
    if (from != to) dup2(from, to);
  }
  execvp(args[0], args.data());
  _exit(127);
}

// User and system time of a process so far, in seconds.
inline double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  // Fields 3 to 13, then utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) rest >> field;
  double utime = 0, stime = 0;
  rest >> utime >> stime;
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Asks a process to end, and kills it when it has not within two seconds.
inline void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// A private Xvfb on a display number it picks itself; $DISPLAY while it lives.
class PrivateXvfb {
 public:
  PrivateXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const int quiet = open("/dev/null", O_WRONLY);
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                 {{fds[1], fds[1]}, {quiet, 2}});
    close(quiet);
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections (nothing when it is missing).
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, 10000) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
  }
  ~PrivateXvfb() {
    Stop(pid_);
    if (!display_.empty()) unsetenv("DISPLAY");
  }
  PrivateXvfb(const PrivateXvfb&) = delete;
  PrivateXvfb& operator=(const PrivateXvfb&) = delete;

  bool Ok() const { return !display_.empty(); }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace glorvin::bench
