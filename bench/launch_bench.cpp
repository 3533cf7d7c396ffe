// Launch from exec: the game's own binary (build/<preset>/app/glorvin) started in a fresh process
// per run, timed from the parent's CLOCK_MONOTONIC just before fork and exec to the moments the
// game reports on a pipe (--launch-report): the end of its first drawn and presented frame and its
// first frame on the main screen. Everything a player waits for is in: exec and the dynamic
// loader, configuration, the settings store, the local server, the window or the offscreen
// target, the audio device, the start-up screen's art, and (to the main screen) the seven
// start-up stages against the local server and the progress bar's roll.
//   Launch/window:0 headless (--headless), /window:1 in a 540 x 960 window under a private Xvfb
//   (skipped when there is no Xvfb); /first:1 every run a first launch (a fresh data folder and
//   cache), /first:0 a returning visitor's (one launch before the timed runs fills them).
// Counters: first_frame_p50_ms and first_frame_worst_ms (targets 50 headless, 80 in a window),
// main_screen_p50_ms and main_screen_worst_ms (target 1100), over the runs.

#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace glorvin {
namespace {

namespace fs = std::filesystem;

constexpr int RUNS = 9;
constexpr int TIMEOUT_MS = 15000;

struct LaunchTimes {
  double firstFrameMs = -1;
  double mainScreenMs = -1;
};

fs::path GameBinary() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "glorvin"; }

// One launch; the game is stopped once it has reached the main screen (or after TIMEOUT_MS).
LaunchTimes LaunchOnce(const fs::path& game, const fs::path& home, bool headless) {
  LaunchTimes times;
  int fds[2];
  if (pipe(fds) != 0) return times;
  constexpr int REPORT_FD = 3;
  std::vector<std::string> argv{game.string(), "--data-dir", (home / "data").string(), "--launch-report",
                                std::to_string(REPORT_FD)};
  if (headless) argv.emplace_back("--headless");
  const int quiet = open("/dev/null", O_WRONLY);
  const int64_t start = bench::MonotonicNanoseconds();
  const pid_t child = bench::Spawn(argv, {{fds[1], REPORT_FD}, {quiet, 1}, {quiet, 2}});
  close(quiet);
  close(fds[1]);
  std::string text;
  pollfd p{fds[0], POLLIN, 0};
  while (text.find("main-screen") == std::string::npos &&
         (bench::MonotonicNanoseconds() - start) / 1000000 < TIMEOUT_MS && poll(&p, 1, TIMEOUT_MS) > 0) {
    char buffer[256];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  bench::Stop(child);
  std::istringstream lines(text);
  std::string moment;
  long long at = 0;
  while (lines >> moment >> at) {
    const double ms = static_cast<double>(at - start) / 1e6;
    if (moment == "first-frame") times.firstFrameMs = ms;
    if (moment == "main-screen") times.mainScreenMs = ms;
  }
  return times;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_Launch(benchmark::State& state) {
  const bool window = state.range(0) == 1;
  const bool first = state.range(1) == 1;
  const fs::path game = GameBinary();
  if (!fs::exists(game)) return state.SkipWithError(("no game binary at " + game.string()).c_str());
  std::unique_ptr<bench::PrivateXvfb> display;
  if (window) {
    display = std::make_unique<bench::PrivateXvfb>();
    if (!display->Ok()) {
      std::fprintf(stderr, "launch_bench: Xvfb is not available: the window cases are skipped\n");
      return state.SkipWithError("Xvfb is not available: the window cases are skipped");
    }
  }
  // The game's folders (data, configuration, cache) all live under a home of the benchmark's own.
  const fs::path home = fs::temp_directory_path() / ("glorvin-launch-" + std::to_string(getpid()));
  const auto fresh = [&home] {
    fs::remove_all(home);
    fs::create_directories(home);
  };
  fresh();
  setenv("XDG_DATA_HOME", (home / "xdg-data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "xdg-config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "xdg-cache").c_str(), 1);
  if (!first) (void)LaunchOnce(game, home, !window);

  std::vector<double> firstFrames, mainScreens;
  for (auto _ : state) {
    for (int run = 0; run < RUNS; ++run) {
      if (first) fresh();
      const LaunchTimes t = LaunchOnce(game, home, !window);
      if (t.firstFrameMs < 0 || t.mainScreenMs < 0) {
        fs::remove_all(home);
        return state.SkipWithError("the game did not report its first frame and main screen");
      }
      firstFrames.push_back(t.firstFrameMs);
      mainScreens.push_back(t.mainScreenMs);
    }
    state.SetIterationTime(Median(firstFrames) / 1000);
  }
  fs::remove_all(home);
  state.counters["first_frame_p50_ms"] = Median(firstFrames);
  state.counters["first_frame_worst_ms"] = *std::max_element(firstFrames.begin(), firstFrames.end());
  state.counters["main_screen_p50_ms"] = Median(mainScreens);
  state.counters["main_screen_worst_ms"] = *std::max_element(mainScreens.begin(), mainScreens.end());
}
BENCHMARK(BM_Launch)
    ->ArgNames({"window", "first"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorvin
