// Start-up and the main screen, at 1080 x 1920 offscreen, against the local server embedded in
// the process, as the app runs them:
//   Startup: one launch to the main screen in real time, through the app's frame loop. Counters:
//     first_frame_ms (from the start of the launch, the server's start included, to the end of
//     the first drawn frame; target 50), stages_ms (from there until the seven stages have
//     resolved; target 20), animation_ms (the rest: the progress bar's last roll, about a second,
//     and the hand-over), whole_ms (launch to the main screen; target 1100), max_request_ms (the
//     slowest request; 40 or more is the sign of a Nagle stall), requests, and max_frame_ms (the
//     longest frame, the main screen's first second included; above about 100 a visible hitch).
//   PeakMemory: the peak resident memory of a process that launches and reaches the main screen
//     (forked before anything else has run; target 60 MB).
//   MainScreenFrame: one frame of the main screen: still (covered: nothing changes, nothing
//     drawn), idle (its own small animations) and busy (the reward view's coin burst with ten
//     coins and a token flying). The frame budget is 33.3 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "FrameLoop.h"
#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/Configuration.h"
#include "fx/PathMoveManager.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/MemorySettings.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/SilentAudioDevice.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "server/GlorvinServer.h"
#include "support/ChildProcess.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"
#include "ui/startup/GameScreens.h"
#include "ui/startup/LoadingUI.h"

namespace glorvin {
namespace {

using Ms = std::chrono::duration<double, std::milli>;
using Steady = std::chrono::steady_clock;

std::string Assets() { return AssetsFolder(); }

// Times every exchange from send to answer; `answered` runs after each answer's callback.
class TimingHttpClient final : public HttpClient {
 public:
  RequestId Send(HttpRequest request, Callback callback) override {
    ++requests;
    const auto sent = Steady::now();
    return inner.Send(std::move(request), [this, sent, callback = std::move(callback)](HttpResponse response) {
      slowest = std::max(slowest, Ms(Steady::now() - sent).count());
      callback(std::move(response));
      if (answered) answered();
    });
  }
  void Cancel(RequestId id) override { inner.Cancel(id); }
  void Poll() override { inner.Poll(); }
  size_t InFlight() const override { return inner.InFlight(); }

  CurlHttpClient inner;
  int requests = 0;
  double slowest = 0;
  std::function<void()> answered;
};

// The game as the app builds it, headless, with the local server in the process.
struct Launch {
  // `fresh`: a first launch, with no server database yet; otherwise a returning visitor's.
  Launch(const std::filesystem::path& folder, std::unique_ptr<Clock> clock, bool fresh) {
    if (fresh) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    server::ServerOptions options;
    options.databasePath = (folder / "server.db").string();
    options.keys = {"0123456789abcdef", "fedcba9876543210", "gl-asset-bench", "AB0123456789BENCHKEYAB01",
                    "SECRET0123456789SECRET0123456789"};
    server = std::make_unique<server::GlorvinServer>(options);
    if (auto port = server->Start(); !port) std::fprintf(stderr, "server: %s\n", port.ErrorText().c_str());

    runtime.Install<Clock>(std::move(clock));
    runtime.Install<Settings>(std::make_unique<MemorySettings>());
    runtime.Install<Host>(std::make_unique<RecordingHost>());
    runtime.Install<Random>(std::make_unique<Random>(7));
    runtime.Get<Log>().SetEchoErrors(false);
    Configuration& config = runtime.Get<Configuration>();
    (void)config.LoadFile(Assets() + "/config/defaults.json");
    for (const char* url : {"account_url", "game_url", "strategy_url"}) config.Set(url, server->Url());
    config.Set("aes_key", options.keys.aesKey);
    config.Set("aes_iv", options.keys.aesIv);
    config.Set("asset_key", options.keys.assetKey);
    config.Set("ab_test_key", options.keys.abTestKey);
    config.Set("ab_test_secret", options.keys.abTestSecret);
    http = &runtime.Install<HttpClient>(std::make_unique<TimingHttpClient>());
    poll = runtime.OnFrame(FrameStage::Http, [this] { http->Poll(); });
    runtime.Install<AudioDevice>(std::make_unique<SilentAudioDevice>());
    runtime.Get<TemplateLibrary>().SetFolder(Assets());
    runtime.Get<SpriteLibrary>().SetAssetsFolder(Assets());
    target = std::make_unique<OffscreenTarget>(runtime, 1080, 1920);
    InstallGame(runtime);
  }
  ~Launch() {
    http->answered = nullptr;
    runtime.Get<Scene>().Clear();
  }

  LoadingUI* Loading() {
    Node* node = runtime.Get<Scene>().RootCanvas().Find("LoadingUI");
    return node ? node->GetComponent<LoadingUI>() : nullptr;
  }
  bool OnMain() { return !Loading() && MainUI::ins(); }

  std::unique_ptr<server::GlorvinServer> server;
  Runtime runtime;
  TimingHttpClient* http = nullptr;
  std::unique_ptr<OffscreenTarget> target;
  Connection poll;
};

struct StartupTimes {
  double firstFrame = 0, stages = 0, animation = 0, whole = 0, slowest = 0, longestFrame = 0;
  int requests = 0;
  bool reached = false;
};

// Frames run on the main screen after it is reached, while the rest of its art is painted.
constexpr int SETTLE_FRAMES = 30;

// One launch to the main screen through the app's frame loop (30 frames per second, the network
// served between frames), and a second on it.
StartupTimes RunStartup(const std::filesystem::path& folder, bool fresh) {
  StartupTimes times;
  const auto start = Steady::now();
  Launch game(folder, std::make_unique<SystemClock>(), fresh);
  GameScreens::Open(game.runtime);
  Steady::time_point firstFrame{}, stagesAt{}, mainAt{}, frameStart{};
  int framesOnMain = 0;
  // The last stage resolves in its answer's callback, which runs between frames.
  game.http->answered = [&] {
    LoadingUI* loading = game.Loading();
    if (stagesAt == Steady::time_point{} && loading && loading->currentProgress >= LoadingUI::STAGE_COUNT) {
      stagesAt = Steady::now();
    }
  };
  Connection begin = game.runtime.OnFrame(FrameStage::PlatformEvents, [&] { frameStart = Steady::now(); });
  Connection watch = game.runtime.OnFrame(FrameStage::EndOfFrame, [&] {
    const auto now = Steady::now();
    times.longestFrame = std::max(times.longestFrame, Ms(now - frameStart).count());
    if (firstFrame == Steady::time_point{} && game.target->Renderer().DrawnFrames() > 0) firstFrame = now;
    if (mainAt == Steady::time_point{} && game.OnMain()) mainAt = now;
    const bool settled = mainAt != Steady::time_point{} && ++framesOnMain > SETTLE_FRAMES;
    if (settled || now - start > std::chrono::seconds(10)) game.runtime.RequestQuit();
  });
  FrameLoopOptions loop;
  RunFrameLoop(game.runtime, loop);
  times.reached = mainAt != Steady::time_point{} && game.OnMain();
  times.firstFrame = Ms(firstFrame - start).count();
  times.stages = Ms(stagesAt - firstFrame).count();
  times.animation = Ms(mainAt - stagesAt).count();
  times.whole = Ms(mainAt - start).count();
  times.slowest = game.http->slowest;
  times.requests = game.http->requests;
  return times;
}

void BM_PeakMemory(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "glorvin-startup-memory";
  double peakMb = 0;
  for (auto _ : state) {
    const auto kb = bench::PeakKilobytesInChild([&folder] { return RunStartup(folder, true).reached; });
    if (!kb) state.SkipWithError("the main screen was not reached");
    peakMb = static_cast<double>(kb.value_or(-1)) / 1024.0;
  }
  state.counters["peak_rss_mb"] = peakMb;
}
// First, while this process has launched nothing yet: a forked child starts with its parent's
// resident pages.
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Startup(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "glorvin-startup-bench";
  StartupTimes sum;
  double slowest = 0, longestFrame = 0;
  for (auto _ : state) {
    const StartupTimes t = RunStartup(folder, state.range(0) == 1);
    if (!t.reached) state.SkipWithError("the main screen was not reached");
    sum.firstFrame += t.firstFrame;
    sum.stages += t.stages;
    sum.animation += t.animation;
    sum.whole += t.whole;
    sum.requests += t.requests;
    slowest = std::max(slowest, t.slowest);
    longestFrame = std::max(longestFrame, t.longestFrame);
    state.SetIterationTime(t.whole / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_frame_ms"] = sum.firstFrame / n;
  state.counters["stages_ms"] = sum.stages / n;
  state.counters["animation_ms"] = sum.animation / n;
  state.counters["whole_ms"] = sum.whole / n;
  state.counters["max_request_ms"] = slowest;
  state.counters["requests"] = sum.requests / n;
  state.counters["max_frame_ms"] = longestFrame;
}
// 1: every launch a first one (a new visitor); 0: a returning visitor (the first launch warms up).
BENCHMARK(BM_Startup)->ArgName("fresh")->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The main screen alone (no start-up in front of it), warmed up so its sprites are painted.
struct MainScreen {
  MainScreen()
      : game(std::filesystem::temp_directory_path() / "glorvin-frame-bench", std::make_unique<ManualClock>(), true) {
    clock = static_cast<ManualClock*>(&game.runtime.Get<Clock>());
    UICanvas::Instance().GotoView<MainUI>();
    // The flights' layer, as start-up puts it in place.
    (void)game.runtime.Get<TemplateLibrary>().Instantiate("UIViews/Lazy", &UICanvas::Instance().GetNode());
    // Long enough for every image to be painted.
    Frames(60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Frame() {
    clock->Advance(1.0 / 30);
    game.runtime.Frame();
  }
  Launch game;
  ManualClock* clock = nullptr;
};

void BM_MainScreenFrame(benchmark::State& state) {
  enum Mode { Still, Idle, Busy };
  const Mode mode = static_cast<Mode>(state.range(0));
  MainScreen screen;
  MainUI* main = MainUI::ins();
  // Covered as under the start-up screen: nothing of it changes, so nothing is drawn.
  if (mode == Still) main->SetCovered(true);
  WinView* view = nullptr;
  auto burst = [&] {
    view->Show(12000, WinView::ASSETS_TYPE::Coin);
    PathMoveManager::Instance()->Play(10, Vec3{540, 900, 0}, main->Gold->WorldPosition(), nullptr);
    PathMoveManager::Instance()->PlayCoupon(1, *main->SlotPos, nullptr);
  };
  if (mode == Busy) {
    view = WinView::Instance();
    burst();
  }
  screen.Frames(5);
  const uint64_t drawnBefore = screen.game.target->Renderer().DrawnFrames();
  int frame = 0;
  for (auto _ : state) {
    screen.Frame();
    // A fresh burst every 2 s keeps the screen busy.
    if (mode == Busy && ++frame % 60 == 0) {
      state.PauseTiming();
      burst();
      state.ResumeTiming();
    }
  }
  state.counters["drawn"] = static_cast<double>(screen.game.target->Renderer().DrawnFrames() - drawnBefore);
  state.counters["budget_ms"] = 1000.0 / 30;
}
BENCHMARK(BM_MainScreenFrame)->ArgName("still_idle_busy")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glorvin
