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
//               next card coming in; at_peak_* tell what the heap, the renderer's caches and the
//               sprite library held when the resident memory was at its highest.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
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
#include "support/GameRuntime.h"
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
    bench::PrepareGameRuntime(runtime);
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
    // The reward was collected: the coins fly, and the next card follows. The reward's request
    // starts painting the theme the swap dresses its card in, as it does in play.
    session.game->PaintNextThemeAhead();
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

// What the process holds when its resident memory is at its highest, in MB: the resident set,
// the heap in use, and the renderer's and the sprite library's pixels (read at the frame the peak
// was reached, so the parts add up to a moment, not to the largest of each).
struct MemoryPeak {
  double rssMb = 0, heapMb = 0, textures = 0, copies = 0, texts = 0, composed = 0, layers = 0, sprites = 0;

  void Sample(Session& session) {
    const double rss = ResidentMb();
    if (rss <= rssMb) return;
    constexpr double MB = 1 << 20;
    const struct mallinfo2 heap = mallinfo2();
    const SdlRenderer::HeldBytes held = session.target->Renderer().Held();
    *this = {rss,
             static_cast<double>(heap.uordblks + heap.hblkhd) / MB,
             static_cast<double>(held.textures) / MB,
             static_cast<double>(held.copies) / MB,
             static_cast<double>(held.texts) / MB,
             static_cast<double>(held.composed) / MB,
             static_cast<double>(held.layers) / MB,
             static_cast<double>(session.runtime.Get<SpriteLibrary>().PixelBytes()) / MB};
  }
  static double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
  }
};

void BM_SessionPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) return state.SkipWithError("pipe");
    const auto kb = bench::PeakKilobytesInChild([&fds] {
      close(fds[0]);
      MemoryPeak peak;
      {
        Session session(1080, 1920);
        const auto frames = [&](int n) {
          for (int i = 0; i < n; ++i) {
            session.Frame();
            peak.Sample(session);
          }
        };
        for (int card = 0; card < 3; ++card) {
          WinView* view = WinView::Instance();
          // As the reward's request does, with the view it opens.
          session.game->PaintNextThemeAhead();
          if (view) view->Show(12000, WinView::ASSETS_TYPE::Coin);
          frames(EPISODE_FRAMES);
          session.runtime.Get<DataScript>().nextScratchData = Deal(card + 2);
          if (view) view->Hide();
          session.game->OnWinViewOK();
          frames(EPISODE_FRAMES);
        }
      }
      return write(fds[1], &peak, sizeof peak) == static_cast<ssize_t>(sizeof peak);
    });
    close(fds[1]);
    MemoryPeak peak;
    const bool read = ::read(fds[0], &peak, sizeof peak) == static_cast<ssize_t>(sizeof peak);
    close(fds[0]);
    if (!kb || !read) return state.SkipWithError("the session did not finish");
    state.counters["peak_mb"] = static_cast<double>(*kb) / 1024.0;
    state.counters["at_peak_heap_mb"] = peak.heapMb;
    state.counters["at_peak_textures_mb"] = peak.textures;
    state.counters["at_peak_copies_mb"] = peak.copies;
    state.counters["at_peak_texts_mb"] = peak.texts;
    state.counters["at_peak_composed_mb"] = peak.composed;
    state.counters["at_peak_layers_mb"] = peak.layers;
    state.counters["at_peak_sprite_pixels_mb"] = peak.sprites;
  }
}
BENCHMARK(BM_SessionPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace glorvin
