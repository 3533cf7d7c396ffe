// The frames a player meets at their worst, at 1080 x 1920 and 1440 x 2560, drawn into a surface
// of the window's own format (RGB888: SDL picks other blitters for it than for the ARGB8888 of
// headless runs), so what the window pays to draw is in; what is left out is the copy to the
// window system (SDL_UpdateWindowSurfaceRects), which lives in the X server. The scene is the
// game's own: the main screen with the scratch game open, built by InstallGame as the app does.
//   CardSwap:   the frames after a reward is collected: the coins fly from the card's plate into
//               the counter, then the played card leaves (moving and turning by 45 degrees) and
//               the next one comes in from behind (moving, growing and turning back), 2 s a swap;
//   RewardView: the reward view shown over the game: its dimmer, its pop-in and the coin burst
//               and rolling amount, 2 s a showing.
// Each iteration is one frame; the counters give the median, the 95th percentile and the longest
// frame, and the frames over the 33.3 ms budget of 30 frames per second.
//   SessionPeakMemory: the peak resident memory (peak_mb; target 60) of a fresh process (forked
//               before anything is built) that opens the game over the main screen and plays three
//               cards through: each collected, its reward view shown, its coins flying and the
//               next card coming in.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "games/scratch/ScratchGame.h"
#include "net/DataScript.h"
#include "platform/MemorySettings.h"
#include "platform/Settings.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/ChildProcess.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"
#include "ui/startup/GameScreens.h"

namespace glorvin {
namespace {

using Ms = std::chrono::duration<double, std::milli>;
constexpr double BUDGET_MS = 1000.0 / 30;
// Frames of one episode (a swap, or a showing of the reward view): 2 s.
constexpr int EPISODE_FRAMES = 60;

GameServerData Deal(int level) {
  GameServerData data;
  data.totalLevel = 8;
  data.currentLevel = level;
  data.ads.emplace();
  GameServerLuckyScratch card;
  card.award = {0, "GOLD", 50000, 0, "big", true};
  card.awardExt = {0, "GOLD", 1500, 0, "small", false};
  data.extensions.emplace().GameLuckyScratch = card;
  return data;
}

struct Session {
  Session(int width, int height) {
    runtime.Install<Clock>(std::make_unique<ManualClock>());
    runtime.Install<Settings>(std::make_unique<MemorySettings>());
    runtime.Get<Log>().SetEchoErrors(false);
    runtime.Get<SpriteLibrary>().SetAssetsFolder(AssetsFolder());
    runtime.Get<TemplateLibrary>().SetFolder(AssetsFolder());
    target = std::make_unique<OffscreenTarget>(runtime, width, height, SDL_PIXELFORMAT_RGB888);
    InstallGame(runtime);
    UICanvas::Instance().GotoView<MainUI>();
    // The flights' layer, as start-up puts it in place.
    (void)runtime.Get<TemplateLibrary>().Instantiate("UIViews/Lazy", &UICanvas::Instance().GetNode());
    game = dynamic_cast<ScratchGame*>(GameScreens::OpenGameView(runtime, ScratchGame::TYPE_NAME));
    game->gameServerData = Deal(1);
    game->Swing(false);
    // Long enough for every image to be painted and every texture made.
    Frames(90);
  }
  ~Session() { runtime.Get<Scene>().Clear(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Frame() {
    static_cast<ManualClock&>(runtime.Get<Clock>()).Advance(1.0 / 30);
    runtime.Frame();
  }

  Runtime runtime;
  std::unique_ptr<OffscreenTarget> target;
  ScratchGame* game = nullptr;
  int level = 1;
};

struct FrameTimes {
  std::vector<double> ms;

  void Report(benchmark::State& state) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [this](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = ms.back();
    state.counters["over_budget"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double t) { return t > BUDGET_MS; }));
    state.counters["frames"] = static_cast<double>(ms.size());
  }
};

// Times one frame per iteration; `episode` starts the next swap or showing every EPISODE_FRAMES.
template <class Start>
void TimeEpisodes(benchmark::State& state, Session& session, Start&& episode) {
  FrameTimes times;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % EPISODE_FRAMES == 0) {
      state.PauseTiming();
      episode();
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    session.Frame();
    const double ms = Ms(std::chrono::steady_clock::now() - start).count();
    times.ms.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  times.Report(state);
  state.counters["drawn"] = static_cast<double>(session.target->Renderer().DrawnFrames());
}

void BM_CardSwap(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TimeEpisodes(state, session, [&session] {
    // The reward was collected: the coins fly, and the next card follows.
    session.runtime.Get<DataScript>().nextScratchData = Deal(++session.level % 7 + 1);
    if (WinView* view = WinView::Instance()) view->Hide();
    session.game->OnWinViewOK();
  });
}
BENCHMARK(BM_CardSwap)
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Iterations(4 * EPISODE_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RewardView(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TimeEpisodes(state, session, [] {
    WinView* view = WinView::Instance();
    view->Hide();
    view->Show(12000, WinView::ASSETS_TYPE::Coin);
  });
}
BENCHMARK(BM_RewardView)
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Iterations(4 * EPISODE_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SessionPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    const auto kb = bench::PeakKilobytesInChild([] {
      Session session(1080, 1920);
      for (int card = 0; card < 3; ++card) {
        WinView* view = WinView::Instance();
        if (view) view->Show(12000, WinView::ASSETS_TYPE::Coin);
        session.Frames(EPISODE_FRAMES);
        session.runtime.Get<DataScript>().nextScratchData = Deal(card + 2);
        if (view) view->Hide();
        session.game->OnWinViewOK();
        session.Frames(EPISODE_FRAMES);
      }
      return true;
    });
    if (!kb) return state.SkipWithError("the session did not finish");
    state.counters["peak_mb"] = static_cast<double>(*kb) / 1024.0;
  }
}
BENCHMARK(BM_SessionPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace glorvin
