// The lotto's drawing panel at 1080 x 1920 while the winning balls drop: one whole frame (the main
// screen under the lotto view, the six balls of the draw tweening in with their fades, the two
// tickets' matches lit with the highlight look as the balls land) against the 33.3 ms budget of
// 30 frames per second. The draw starts over before its last ball lands, so every frame measured
// is one of a draw under way and no claim is sent.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "games/lotto/LettoDrawingPanel.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoPickNumber.h"
#include "games/lotto/LettoSetController.h"
#include "platform/MemorySettings.h"
#include "platform/Settings.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/GameRuntime.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"
#include "ui/startup/GameScreens.h"

namespace glorvin {
namespace {

LettoNumber Numbers(std::vector<int32_t> blue, int32_t red) {
  LettoNumber number;
  number.period = "20260101-000310";
  number.blueNumbers = std::move(blue);
  number.redNumber = red;
  return number;
}

AssetsData Level(const std::string& currency, float amount) {
  AssetsData level;
  level.currencyCode = currency;
  level.amount = amount;
  return level;
}

// A finished period with two tickets that share balls with its draw.
LettoResponse Drawn() {
  LettoProgress progress;
  progress.history = LettoHistroy{"20260101-000310",
                                  {Numbers({3, 17, 28, 41, 59}, 7), Numbers({2, 10, 30, 45, 50}, 9)},
                                  Numbers({3, 10, 28, 45, 6}, 9)};
  progress.current = LettoHistroy{"20260101-000620", {}, std::nullopt};
  progress.countdown = 170;
  progress.levels = {Level("GOLD", 200), Level("GOLD", 1000), Level("USD", 0.5f),
                     Level("USD", 5),    Level("USD", 100),   Level("USD", 1000)};
  LettoResponse response;
  response.progress = progress;
  return response;
}

struct DrawScreen {
  // Five balls land in 4.5 s; the red one would land at 5.5 s and end the draw.
  static constexpr int DRAW_FRAMES = 150;

  DrawScreen() {
    bench::PrepareGameRuntime(runtime);
    target = std::make_unique<OffscreenTarget>(runtime, 1080, 1920);
    InstallGame(runtime);
    UICanvas::Instance().GotoView<MainUI>();
    game = dynamic_cast<LettoGame*>(GameScreens::OpenGameView(runtime, LettoGame::TYPE_NAME));
    game->lettoResponse = Drawn();
    for (int i = 0; i < 10; ++i) Frame();
    StartDraw();
  }
  ~DrawScreen() { runtime.Get<Scene>().Clear(); }

  void Frame() {
    static_cast<ManualClock&>(runtime.Get<Clock>()).Advance(1.0 / 30);
    runtime.Frame();
    ++frames;
  }
  void StartDraw() {
    game->drawingPanel->Hide();
    game->drawingPanel->Show();
    frames = 0;
  }
  int Lit() const {
    int lit = 0;
    for (LettoSetController* row : {game->drawingPanel->setOne, game->drawingPanel->setTwo}) {
      for (LettoPickNumber* ball : row->Numbers()) lit += ball->Highlighted() ? 1 : 0;
    }
    return lit;
  }

  Runtime runtime;
  std::unique_ptr<OffscreenTarget> target;
  LettoGame* game = nullptr;
  int frames = 0;
};

void BM_DrawingFrame(benchmark::State& state) {
  DrawScreen screen;
  int lit = 0;
  for (auto _ : state) {
    screen.Frame();
    state.PauseTiming();
    lit = std::max(lit, screen.Lit());
    if (screen.frames >= DrawScreen::DRAW_FRAMES) screen.StartDraw();
    state.ResumeTiming();
  }
  // The most matches lit at once (four of the first five balls), so a draw that stalls shows here.
  state.counters["lit_balls"] = lit;
  state.counters["budget_share"] =
      benchmark::Counter(33.3e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorvin
