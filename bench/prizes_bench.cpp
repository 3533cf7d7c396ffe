// The prize wheel's and the treasure box's frames at 1080 x 1920 against the 33.3 ms budget of 30
// frames per second (budget_share: the frame's time as a share of it):
//   wheel turning: the main screen with the wheel open and turning (24 segments, rotated, with
//                  their icons and amounts), every frame drawn anew;
//   box opening:   the opened-box pop-up over the main screen from the tap on: the keyed opening
//                  (/0), and the same on into the burst of 100 coins and the reward view (/1).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/DateTime.h"
#include "economy/GameManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/TreasureManager.h"
#include "games/box/BoxOpening.h"
#include "games/box/TreasureOpenUI.h"
#include "games/wheel/TurntableGame.h"
#include "net/ConfigNetworkManager.h"
#include "platform/MemorySettings.h"
#include "platform/Settings.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/GameRuntime.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"
#include "wire/AssetType.h"

namespace glorvin {
namespace {

// The main screen drawn offscreen, the app's modules installed.
struct PrizeScreen {
  PrizeScreen() {
    bench::PrepareGameRuntime(runtime);
    target = std::make_unique<OffscreenTarget>(runtime, 1080, 1920);
    const std::string now = DateTime::FromSeconds(runtime.Get<Clock>().UtcMilliseconds() / 1000).ToString();
    runtime.Get<AppConfig>().ApplyLoginTime(now, now);
    InstallGame(runtime);
    UICanvas::Instance().GotoView<MainUI>();
  }
  ~PrizeScreen() { runtime.Get<Scene>().Clear(); }

  void Frame() {
    static_cast<ManualClock&>(runtime.Get<Clock>()).Advance(1.0 / 30);
    runtime.Frame();
  }

  Runtime runtime;
  std::unique_ptr<OffscreenTarget> target;
};

// Twelve prizes of coins, cash and tokens, repeated twice around the wheel.
TurntableStrategy WheelStrategy() {
  const char* currencies[] = {"GOLD", "USD", "LUCKY_SLOT"};
  TurntableStrategy strategy;
  strategy.motivatedConfig.beginTimes = 4;
  strategy.motivatedConfig.motivatedRate = 3;
  strategy.motivatedConfig.maxTimes = 2;
  strategy.motivatedConfig.duration = 60;
  strategy.motivatedConfig.version = "bench";
  for (int i = 0; i < 12; ++i) {
    TurntableItemStrategy prize;
    prize.id = std::to_string(i + 1);
    prize.currencyCode = currencies[i % 3];
    prize.awardType = AssetNumber(AssetTypeOf(std::string_view(prize.currencyCode)));
    prize.amount = static_cast<float>(1000 * (i + 1));
    prize.weight = 1;
    strategy.configs.push_back(prize);
  }
  return strategy;
}

void BM_WheelTurningFrame(benchmark::State& state) {
  PrizeScreen screen;
  screen.runtime.Get<ConfigNetworkManager>().turntableStrategy = WheelStrategy();
  screen.runtime.Get<GameStrategyManagers>().Rebuild();
  TurntableGame* game = screen.runtime.Get<GameManager>().Enter<TurntableGame>();
  if (!game || game->items.size() != 24) {
    state.SkipWithError("the wheel did not open with its 24 segments");
    return;
  }
  for (int i = 0; i < 30; ++i) screen.Frame();
  int segment = 0;
  for (auto _ : state) {
    if (!game->SpinTween().IsActive()) {
      state.PauseTiming();
      game->RotateStart(segment = (segment + 5) % 24);
      state.ResumeTiming();
    }
    screen.Frame();
  }
  state.counters["budget_share"] =
      benchmark::Counter(33.3e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WheelTurningFrame)->Unit(benchmark::kMillisecond);

void BM_BoxOpeningFrame(benchmark::State& state) {
  PrizeScreen screen;
  GameServerData data;
  data.doubled = true;
  data.ads.emplace();
  GameServerAward award;
  award.awardType = 0;
  award.amount = 4000;
  data.awards.push_back(award);
  screen.runtime.Get<TreasureManager>().gameServerData = data;
  TreasureOpenUI* popup = TreasureOpenUI::Instance();
  if (!popup || !popup->boxArmature) {
    state.SkipWithError("the opened-box pop-up could not be built");
    return;
  }
  for (int i = 0; i < 30; ++i) screen.Frame();
  // One cycle from the tap: the opening alone (range 0), or on into the reward view with the
  // burst of coins (range 1).
  const double seconds = state.range(0) == 0 ? BoxOpening::DURATION - 0.1 : BoxOpening::DURATION + 1.5;
  const int frames = static_cast<int>(seconds * 30);
  int frame = frames;
  for (auto _ : state) {
    if (frame++ == frames) {
      state.PauseTiming();
      popup->Hide();
      screen.Frame();
      popup->Show();
      popup->OnBoxTapped();
      frame = 1;
      state.ResumeTiming();
    }
    screen.Frame();
  }
  state.counters["budget_share"] =
      benchmark::Counter(33.3e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoxOpeningFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorvin
