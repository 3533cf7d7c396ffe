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

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ChildProcess.h"

namespace glorvin {
namespace {

constexpr double STARTUP_SECONDS = 4;
constexpr double WATCH_SECONDS = 10;

void BM_IdleMainScreen(benchmark::State& state) {
  const std::filesystem::path game =
      std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "glorvin";
  if (!std::filesystem::exists(game)) {
    state.SkipWithError(("no game binary at " + game.string()).c_str());
    return;
  }
  const bench::PrivateXvfb x;
  if (!x.Ok()) return state.SkipWithError("Xvfb did not start");
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("glorvin-idle-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);

  for (auto _ : state) {
    const pid_t client = bench::Spawn({game.string(), "--data-dir", data.string()});
    std::this_thread::sleep_for(std::chrono::duration<double>(STARTUP_SECONDS));
    const double c0 = bench::CpuSeconds(client), x0 = bench::CpuSeconds(x.Pid());
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(WATCH_SECONDS));
    const double c1 = bench::CpuSeconds(client), x1 = bench::CpuSeconds(x.Pid());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    bench::Stop(client);
    state.SetIterationTime(seconds);
    state.counters["client_cpu_pct"] = 100 * (c1 - c0) / seconds;
    state.counters["xserver_cpu_pct"] = 100 * (x1 - x0) / seconds;
    state.counters["total_cpu_pct"] = 100 * (c1 - c0 + x1 - x0) / seconds;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_IdleMainScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace glorvin
