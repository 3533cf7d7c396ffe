// The idle cost of the main screen in a real window. The game's own binary is started under a
// private Xvfb (its own data folder, so a first launch) and left on the main screen, where only
// its small animations run (sparkles, the ready box's wiggle, the arrow); after StartupSeconds it
// is watched for WATCH_SECONDS. Counters, in percent of one core over that time:
//   client_cpu_pct: the game process's user and system time;
//   xserver_cpu_pct: the X server's, which copies what the game presents;
//   total_cpu_pct: both (target 2).
// The figures include everything the process does while idle (its frame loop, the local server's
// thread) and nothing of the start-up.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace glorvin {
namespace {

constexpr double STARTUP_SECONDS = 4;
constexpr double WATCH_SECONDS = 10;

pid_t Spawn(const std::vector<std::string>& argv, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  if (keepFd < 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
  }
  execvp(args[0], args.data());
  _exit(127);
}

// User and system time of a process so far, in seconds.
double CpuSeconds(pid_t pid) {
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

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

void BM_IdleMainScreen(benchmark::State& state) {
  const std::filesystem::path game =
      std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "glorvin";
  if (!std::filesystem::exists(game)) {
    state.SkipWithError(("no game binary at " + game.string()).c_str());
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) return state.SkipWithError("pipe");
  const pid_t x =
      Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, fds[1]);
  close(fds[1]);
  char number[16] = {};
  const ssize_t got = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  if (got <= 0) {
    Stop(x);
    return state.SkipWithError("Xvfb did not start");
  }
  const std::string display = ":" + std::string(number, number + got - (number[got - 1] == '\n'));
  setenv("DISPLAY", display.c_str(), 1);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("glorvin-idle-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);

  for (auto _ : state) {
    const pid_t client = Spawn({game.string(), "--data-dir", data.string()});
    std::this_thread::sleep_for(std::chrono::duration<double>(STARTUP_SECONDS));
    const double c0 = CpuSeconds(client), x0 = CpuSeconds(x);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(WATCH_SECONDS));
    const double c1 = CpuSeconds(client), x1 = CpuSeconds(x);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Stop(client);
    state.SetIterationTime(seconds);
    state.counters["client_cpu_pct"] = 100 * (c1 - c0) / seconds;
    state.counters["xserver_cpu_pct"] = 100 * (x1 - x0) / seconds;
    state.counters["total_cpu_pct"] = 100 * (c1 - c0 + x1 - x0) / seconds;
  }
  Stop(x);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_IdleMainScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace glorvin
