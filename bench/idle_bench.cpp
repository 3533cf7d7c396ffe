// The idle cost of the main screen in a real window (540 x 960). The game's own binary is started
// under a private Xvfb with a data folder of its own, left alone, and after STARTUP_SECONDS watched
// for WATCH_SECONDS. Three starts:
//   FirstLaunch: a new visitor, so the guide's welcome card is up, its hand moving over the card;
//   MainScreen: a visitor who has been through the guide and today's sign-in, on the main screen
//     with the first card (its symbols pulsing) and the box counting down;
//   BoxReady: the same with the box ready to open, wiggling.
// The folders of the last two are made first by headless scripted runs (not measured); the box's
// wait comes from a server plan (an hour, or none). Counters, in percent of one core:
//   client_cpu_pct: the game process's user and system time;
//   xserver_cpu_pct: the X server's, which copies what the game presents;
//   total_cpu_pct: both (target 2).
// The figures include everything the process does while idle (its frame loop, the local server's
// thread) and nothing of the start-up.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace glorvin {
namespace {

constexpr double STARTUP_SECONDS = 4;
constexpr double WATCH_SECONDS = 10;

enum class Start { FirstLaunch, MainScreen, BoxReady };

// The guide played to its end, then (the next launch) the day's sign-in claimed.
constexpr const char* GUIDE_SCRIPT = R"(wait-for LoadingUI
wait-for //GuideView//cover 20
wait 1.5
drag //GuideView//cover 0.05,0.8 0.95,0.8 12
drag //GuideView//cover 0.95,0.45 0.05,0.45 12
wait-for WinView 5
wait 3.2
click WinView
wait-for //GuideView//palpayObj 5
wait 1.5
click //GuideView//btnObj
expect-hidden GuideView
wait 1
click //Guid1//Closebtn
expect-hidden //Guid1
wait 1
)";
constexpr const char* SIGN_IN_SCRIPT = R"(wait-for //SignView//claimBtn 20
wait 1
click //SignView//claimBtn
wait-for WinView 5
wait 3.2
click WinView
wait 2.5
click //SignView//closeBtn
expect-hidden SignView
wait 1
)";

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out);
}

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_Idle(benchmark::State& state, Start start) {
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
  std::vector<std::string> args{game.string(), "--data-dir", (data / "game").string()};
  if (start != Start::FirstLaunch) {
    const std::filesystem::path plan = data / "plan.json", guide = data / "guide.txt", signIn = data / "sign-in.txt";
    if (!Write(plan, start == Start::BoxReady ? R"({"box": {"firstCountdown": 0}})"
                                              : R"({"box": {"firstCountdown": 3600}})") ||
        !Write(guide, GUIDE_SCRIPT) || !Write(signIn, SIGN_IN_SCRIPT)) {
      std::filesystem::remove_all(data);
      return state.SkipWithError("cannot write the scripts");
    }
    args.insert(args.end(), {"--server-plan", plan.string()});
    for (const auto& script : {guide, signIn}) {
      std::vector<std::string> run = args;
      run.insert(run.end(), {"--headless", "--manual-clock", "--script", script.string()});
      if (Wait(bench::Spawn(run)) != 0) {
        std::filesystem::remove_all(data);
        return state.SkipWithError(("the script " + script.filename().string() + " failed").c_str());
      }
    }
  }

  for (auto _ : state) {
    const pid_t client = bench::Spawn(args);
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
BENCHMARK_CAPTURE(BM_Idle, FirstLaunch, Start::FirstLaunch)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Idle, MainScreen, Start::MainScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Idle, BoxReady, Start::BoxReady)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace glorvin
