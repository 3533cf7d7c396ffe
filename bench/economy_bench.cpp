// The economy's costs on the game's own strategies:
// - CreateProgress for the built-in wheel (34 positions) and for a long list;
// - a cursor read through the wheel's progress: a free position, and a running cool-down (the
//   list is not written again);
// - ScratchManager::Init on the built-in 60-card deck (weights, the day check, two cards made and
//   stored);
// - slot and wheel draws through their managers, alone (GetHit) and with the day's progress
//   (Play); a slot token spin with the built-in 36 s cool-down writes its list twice per cycle.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/DateTime.h"
#include "economy/EconomyServices.h"
#include "economy/GameStrategyBase.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"
#include "net/BuiltInStrategies.h"
#include "platform/MemorySettings.h"

namespace glorvin {
namespace {

constexpr int64_t BENCH_DAY = 1772409600;

struct BenchRuntime {
  BenchRuntime() {
    clock = &runtime.Install<Clock>(std::make_unique<ManualClock>((BENCH_DAY + 60) * 1000, 0));
    runtime.Install<Random>(std::make_unique<Random>(1));
    runtime.Install<Settings>(std::make_unique<MemorySettings>());
    runtime.Get<Log>().SetEchoErrors(false);
    const std::string now = DateTime::FromSeconds(BENCH_DAY + 60).ToString();
    runtime.Get<AppConfig>().ApplyLoginTime(now, now);
    StartEconomy(runtime);
  }
  Runtime runtime;
  ManualClock* clock = nullptr;
};

void BM_CreateProgressBuiltInWheel(benchmark::State& state) {
  const MotivatedConfig config = BuiltInStrategies::Turntable().motivatedConfig;
  for (auto _ : state) benchmark::DoNotOptimize(GameStrategyBase::CreateProgress(config));
}
BENCHMARK(BM_CreateProgressBuiltInWheel);

void BM_CreateProgressLong(benchmark::State& state) {
  MotivatedConfig config = BuiltInStrategies::Turntable().motivatedConfig;
  config.maxTimes = 1000;  // 3004 positions
  for (auto _ : state) benchmark::DoNotOptimize(GameStrategyBase::CreateProgress(config));
}
BENCHMARK(BM_CreateProgressLong);

void BM_CursorReadFreePosition(benchmark::State& state) {
  BenchRuntime bench;
  TurntableManager wheel(bench.runtime, BuiltInStrategies::Turntable());
  wheel.set_index(1);
  for (auto _ : state) benchmark::DoNotOptimize(wheel.GetProgress());
}
BENCHMARK(BM_CursorReadFreePosition);

void BM_CursorReadRunningCoolDown(benchmark::State& state) {
  BenchRuntime bench;
  TurntableManager wheel(bench.runtime, BuiltInStrategies::Turntable());
  wheel.set_index(18);  // the built-in wheel's one-hour cool-down
  wheel.GetProgress();
  for (auto _ : state) benchmark::DoNotOptimize(wheel.GetProgress());
}
BENCHMARK(BM_CursorReadRunningCoolDown);

void BM_ScratchInitBuiltInDeck(benchmark::State& state) {
  BenchRuntime bench;
  const ScratchStrategy strategy = BuiltInStrategies::Scratch();
  for (auto _ : state) {
    ScratchManager deck(bench.runtime);
    deck.strategy = strategy;
    deck.Init();
    benchmark::DoNotOptimize(deck.currentCard);
  }
}
BENCHMARK(BM_ScratchInitBuiltInDeck);

void BM_SlotDraw(benchmark::State& state) {
  BenchRuntime bench;
  SlotManager slot(bench.runtime, BuiltInStrategies::Slot());
  for (auto _ : state) benchmark::DoNotOptimize(slot.GetHit());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SlotDraw);

void BM_SlotTokenSpin(benchmark::State& state) {
  BenchRuntime bench;
  SlotManager slot(bench.runtime, BuiltInStrategies::Slot());
  for (auto _ : state) {
    benchmark::DoNotOptimize(slot.Play(SlotInfo::TYPE_TOKEN));
    bench.clock->Advance(36);  // past the cool-down: the next read starts the run again
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SlotTokenSpin);

void BM_WheelDraw(benchmark::State& state) {
  BenchRuntime bench;
  TurntableManager wheel(bench.runtime, BuiltInStrategies::Turntable());
  wheel.set_index(1);
  for (auto _ : state) benchmark::DoNotOptimize(wheel.GetHit());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelDraw);

void BM_WheelSpin(benchmark::State& state) {
  BenchRuntime bench;
  TurntableManager wheel(bench.runtime, BuiltInStrategies::Turntable());
  for (auto _ : state) {
    wheel.set_index(1);
    benchmark::DoNotOptimize(wheel.Play());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelSpin);

}  // namespace
}  // namespace glorvin
