// The SDK bridge's own costs per call, with a native SDK that only counts:
// - an analytics event: table lookup, strategy version, the extras' JSON and the native call;
// - a batch of native answers: queueing from the native side and the frame's dispatch;
// - a scratch answer: parsing ScratchData with two cards into the success callback.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "sdk/EventTracker.h"
#include "sdk/Kiv.h"
#include "sdk/SampleDocuments.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeSdk.h"
#include "sdk/bridge/SdkMessageQueue.h"

namespace glorvin {
namespace {

class CountingSdk final : public NativeSdk {
 public:
  void Bind(SdkMessageQueue& messages) override { queue = &messages; }
  void Call(const std::string&, const NativeArgs& args) override { calls += args.size(); }
  bool CallBool(const std::string&, const NativeArgs&) override { return true; }
  int32_t CallInt(const std::string&, const NativeArgs&) override { return 0; }
  SdkMessageQueue* queue = nullptr;
  size_t calls = 0;
};

struct Bridge {
  Bridge() {
    runtime.Install<Clock>(std::make_unique<ManualClock>());
    runtime.Get<Log>().SetEchoErrors(false);
    sdk = &runtime.Install<NativeSdk>(std::make_unique<CountingSdk>());
    runtime.Get<Kiv>();
  }
  Runtime runtime;
  CountingSdk* sdk;
};

void BM_TrackGameEventWithExtras(benchmark::State& state) {
  Bridge bridge;
  EventTracker& tracker = bridge.runtime.Get<EventTracker>();
  const TrackExtras extras = {{"Card_id", "5f0c2d9a8e6b47c1a3d4e2f1b0c9a877"}, {"amount", "8000"}};
  for (auto _ : state) tracker.Track("Unlock_video_Suc", "", extras);
  benchmark::DoNotOptimize(bridge.sdk->calls);
}
BENCHMARK(BM_TrackGameEventWithExtras);

void BM_TrackPlainEvent(benchmark::State& state) {
  Bridge bridge;
  EventTracker& tracker = bridge.runtime.Get<EventTracker>();
  for (auto _ : state) tracker.Track("Settings");
  benchmark::DoNotOptimize(bridge.sdk->calls);
}
BENCHMARK(BM_TrackPlainEvent);

void BM_DispatchAnswers(benchmark::State& state) {
  Bridge bridge;
  Controller& controller = bridge.runtime.Get<Controller>();
  int64_t heard = 0;
  controller.videoDidReward = [&](const std::string&) { ++heard; };
  const int64_t batch = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < batch; ++i) bridge.sdk->queue->Post("RewardVideoReward", "slot_video");
    controller.DispatchPending();
  }
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_DispatchAnswers)->Arg(1)->Arg(16);

void BM_ScratchTrackAnswer(benchmark::State& state) {
  Bridge bridge;
  Controller& controller = bridge.runtime.Get<Controller>();
  int64_t coins = 0;
  controller.scratchTrackSuccess = [&](int32_t, int32_t, int32_t, int32_t, int32_t amount, int32_t, int32_t,
                                       const ScratchCardDate&, const ScratchCardDate&) { coins += amount; };
  const std::string answer = sample_documents::ScratchTrack();
  for (auto _ : state) controller.ScratchTrackSuccess(answer);
  benchmark::DoNotOptimize(coins);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_ScratchTrackAnswer);

}  // namespace
}  // namespace glorvin
