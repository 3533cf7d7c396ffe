// The scratch card's costs at the game's layout (a 1000 x 556 cover, a 500 x 278 reveal mask):
//   drag:      one drag notification of a 100-pixel stroke step (the stamp under the pointer and
//              the four filled in between, every 20 pixels), with the throttled measurement
//              counted in as it comes (once in six notifications);
//   measure:   the measurement alone (snapshot and the 1-in-16 sample), the worst notification;
//   frame:     one whole frame at 1080 x 1920 (the main screen, the scratch game with its two
//              cards, a stroke step each frame, so the cover is composed through the mask anew)
//              against the 33.3 ms budget of 30 frames per second, and the same screen without
//              the stroke.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "games/scratch/Card.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/Scratchers.h"
#include "platform/MemorySettings.h"
#include "platform/Settings.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/EventSystem.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/GameRuntime.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"
#include "ui/startup/GameScreens.h"

namespace glorvin {
namespace {

GameServerData Deal() {
  GameServerData data;
  data.totalLevel = 8;
  data.currentLevel = 1;
  data.ads.emplace();
  GameServerLuckyScratch card;
  card.award = {0, "GOLD", 50000, 0, "big", false};
  card.awardExt = {0, "GOLD", 1500, 0, "small", false};
  data.extensions.emplace().GameLuckyScratch = card;
  return data;
}

// The game's screen with the scratch game open on its first card, unlocked.
struct ScratchScreen {
  explicit ScratchScreen(bool draw) {
    bench::PrepareGameRuntime(runtime);
    if (draw) target = std::make_unique<OffscreenTarget>(runtime, 1080, 1920);
    InstallGame(runtime);
    UICanvas::Instance().GotoView<MainUI>();
    game = dynamic_cast<ScratchGame*>(GameScreens::OpenGameView(runtime, ScratchGame::TYPE_NAME));
    game->gameServerData = Deal();
    game->Swing(false);
    for (int i = 0; i < 30; ++i) Frame();
    surface = game->FaceOf(game->CardNamed(ScratchGame::FRONT))->scratcher;
    Vec2 corners[4];
    surface->GetNode().GetWorldCorners(corners);
    left = corners[0].x + 60;
    right = corners[2].x - 60;
    bottom = corners[0].y + 60;
    top = corners[2].y - 60;
  }
  ~ScratchScreen() { runtime.Get<Scene>().Clear(); }

  void Frame() {
    static_cast<ManualClock&>(runtime.Get<Clock>()).Advance(1.0 / 30);
    runtime.Frame();
  }
  // The next point of a zigzag over the cover, 100 pixels on from the last.
  Vec2 Next() {
    x += dir * 100;
    if (x > right || x < left) {
      dir = -dir;
      x += 2 * dir * 100;
      y -= 40;
      if (y < bottom) y = top;
    }
    return {x, y};
  }
  // The mask cleared, so the stroke keeps stamping new pixels, and the card never completes.
  void KeepOpen() {
    if (surface->currentProgress > 0.2f) {
      surface->renderTexture->Clear();
      surface->currentProgress = 0;
    }
  }

  Runtime runtime;
  std::unique_ptr<OffscreenTarget> target;
  ScratchGame* game = nullptr;
  Scratchers* surface = nullptr;
  float left = 0, right = 0, bottom = 0, top = 0;
  float x = 0, y = 0, dir = 1;
};

void BM_DragNotification(benchmark::State& state) {
  ScratchScreen screen(false);
  Scratchers& s = *screen.surface;
  screen.x = screen.left;
  screen.y = screen.top;
  PointerEventData data;
  data.position = {screen.x, screen.y};
  s.OnBeginDrag(data);
  for (auto _ : state) {
    data.position = screen.Next();
    s.OnDrag(data);
    benchmark::DoNotOptimize(s.currentProgress);
    state.PauseTiming();
    screen.KeepOpen();
    if (s.currentPoint.x != data.position.x) s.OnBeginDrag(data);
    state.ResumeTiming();
  }
  state.counters["mask_px"] = static_cast<double>(s.renderTexture->Width() * s.renderTexture->Height());
}
BENCHMARK(BM_DragNotification)->Unit(benchmark::kMicrosecond);

void BM_MeasureShare(benchmark::State& state) {
  ScratchScreen screen(false);
  Scratchers& s = *screen.surface;
  for (auto _ : state) {
    s.tempTime = 1;  // past the throttle: every call measures
    benchmark::DoNotOptimize(s.GetScratchersProgress(*s.renderTexture));
  }
}
BENCHMARK(BM_MeasureShare)->Unit(benchmark::kMicrosecond);

void BM_ScratchingFrame(benchmark::State& state) {
  ScratchScreen screen(true);
  EventSystem& events = screen.runtime.Get<EventSystem>();
  screen.x = screen.left;
  screen.y = screen.top;
  events.PushScreenPointer(EventSystem::PointerAction::Down, 1, {screen.x, screen.y});
  screen.Frame();
  for (auto _ : state) {
    events.PushScreenPointer(EventSystem::PointerAction::Move, 1, screen.Next());
    screen.Frame();
    state.PauseTiming();
    screen.KeepOpen();
    state.ResumeTiming();
  }
  events.PushScreenPointer(EventSystem::PointerAction::Up, 1, {screen.x, screen.y});
  screen.Frame();
  // The frame's time as a share of the 33.3 ms budget.
  state.counters["budget_share"] =
      benchmark::Counter(33.3e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScratchingFrame)->Unit(benchmark::kMillisecond);

// The same screen without a stroke: what its own animations (the bouncing lucky symbols, the
// main screen's wiggles) cost, drawn every frame, so the stroke's share shows by difference.
void BM_AnimatedFrame(benchmark::State& state) {
  ScratchScreen screen(true);
  for (auto _ : state) screen.Frame();
  state.counters["budget_share"] =
      benchmark::Counter(33.3e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorvin
