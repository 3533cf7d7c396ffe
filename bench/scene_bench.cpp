// Costs of the per-frame scene work: brush stamps and reveal sampling on a scratch mask, and the
// tween and scheduler steps with many live entries.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anim/TweenManager.h"
#include "async/Scheduler.h"
#include "base/Clock.h"
#include "base/Runtime.h"
#include "render/RasterMask.h"

namespace glorvin {
namespace {

constexpr int MASK_WIDTH = 540;
constexpr int MASK_HEIGHT = 300;

void BM_StampBrush64(benchmark::State& state) {
  RasterMask mask(MASK_WIDTH, MASK_HEIGHT);
  const RasterMask brush = RasterMask::SoftRoundBrush(64);
  float x = 0;
  for (auto _ : state) {
    // Walks across the mask, edges included, as a finger would.
    x += 7.3f;
    if (x > MASK_WIDTH + 32) x = -32;
    mask.Stamp(brush, x, 150.0f + (x - 270.0f) * 0.3f, 64.0f);
    benchmark::DoNotOptimize(mask.Data().data());
  }
}
BENCHMARK(BM_StampBrush64);

void BM_CountSampleOneIn16(benchmark::State& state) {
  RasterMask mask(MASK_WIDTH, MASK_HEIGHT);
  const RasterMask brush = RasterMask::SoftRoundBrush(64);
  for (int i = 0; i < 40; ++i) mask.Stamp(brush, 13.0f * i, 7.0f * i, 64.0f);
  for (auto _ : state) {
    auto sample = mask.CountSample(4);
    benchmark::DoNotOptimize(sample);
  }
}
BENCHMARK(BM_CountSampleOneIn16);

struct BenchRuntime {
  BenchRuntime() { runtime.Install<Clock>(std::make_unique<ManualClock>()); }
  Runtime runtime;
};

void BM_TweenStep(benchmark::State& state) {
  BenchRuntime rt;
  auto& tweens = rt.runtime.Get<TweenManager>();
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  for (auto& v : values) {
    tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.Step(1.0 / 30, 1.0 / 30);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStep)->Arg(10)->Arg(1000);

void BM_SchedulerStepIdleDelays(benchmark::State& state) {
  BenchRuntime rt;
  auto& scheduler = rt.runtime.Get<Scheduler>();
  std::vector<TaskHandle> handles;
  for (int i = 0; i < state.range(0); ++i) handles.push_back(scheduler.Delay(1e9, [] {}));
  for (auto _ : state) scheduler.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SchedulerStepIdleDelays)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace glorvin
