// The slot screen's frame at 1080 x 1920 (the main screen with the slot game open): with the
// three reels spinning (a step tween every frame, a cell swapped every 0.1 s) and the two lights
// flashing, against the 33.3 ms budget of 30 frames per second, and the same screen at rest.

#include <benchmark/benchmark.h>

#include <memory>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "games/slot/SlotGame.h"
#include "games/slot/SlotMachine.h"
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

struct SlotScreen {
  SlotScreen() {
    bench::PrepareGameRuntime(runtime);
    target = std::make_unique<OffscreenTarget>(runtime, 1080, 1920);
    InstallGame(runtime);
    UICanvas::Instance().GotoView<MainUI>();
    game = dynamic_cast<SlotGame*>(GameScreens::OpenGameView(runtime, SlotGame::TYPE_NAME));
    for (SlotMachine* reel : game->slotCtrs) reel->Init();
    for (int i = 0; i < 30; ++i) Frame();
  }
  ~SlotScreen() { runtime.Get<Scene>().Clear(); }

  void Frame() {
    static_cast<ManualClock&>(runtime.Get<Clock>()).Advance(1.0 / 30);
    runtime.Frame();
  }
  // Reels told no stop keep spinning; the lights flash until stopped.
  void Spin() {
    game->FlashLight();
    for (size_t r = 0; r < game->slotCtrs.size(); ++r) {
      game->slotCtrs[r]->StartSlotMachine(-1, static_cast<int>(r), nullptr);
    }
  }

  Runtime runtime;
  std::unique_ptr<OffscreenTarget> target;
  SlotGame* game = nullptr;
};

void BudgetShare(benchmark::State& state) {
  state.counters["budget_share"] =
      benchmark::Counter(33.3e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SpinningFrame(benchmark::State& state) {
  SlotScreen screen;
  screen.Spin();
  for (auto _ : state) screen.Frame();
  BudgetShare(state);
}
BENCHMARK(BM_SpinningFrame)->Unit(benchmark::kMillisecond);

void BM_RestingFrame(benchmark::State& state) {
  SlotScreen screen;
  for (auto _ : state) screen.Frame();
  BudgetShare(state);
}
BENCHMARK(BM_RestingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorvin
