/*
 * Checks the runtime that creates services on demand, runs the stages of a frame and knows which
 * runtime is current, together with the signals and the clock it works with. The service tests
 * record construction and destruction in a shared list. The frame tests connect slots to stages
 * and advance time by Step, so they do not wait for real time.
 */
#include "base/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Signal.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

// The runtime constructs the services itself, so they reach the list through this pointer. It must
// be set before the first Get and the list must outlive the runtime, whose end still writes to it.
std::vector<std::string>* g_order = nullptr;

struct Bottom {
  Bottom() { g_order->push_back("+Bottom"); }
  ~Bottom() { g_order->push_back("-Bottom"); }
};
struct Top {
  // Asking for Bottom here completes it before Top, so Top is destroyed first and its reference
  // stays valid throughout its destructor.
  explicit Top(Runtime& rt) : bottom(rt.Get<Bottom>()) { g_order->push_back("+Top"); }
  ~Top() { g_order->push_back("-Top"); }
  Bottom& bottom;
};

TEST(Runtime, ServicesAreDestroyedInReverseOfCreation) {
  std::vector<std::string> order;
  g_order = &order;
  {
    Runtime rt;
    rt.Get<Top>();
    EXPECT_EQ(&rt.Get<Top>().bottom, &rt.Get<Bottom>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"+Bottom", "+Top", "-Top", "-Bottom"}));
  g_order = nullptr;
}

TEST(Runtime, CurrentIsTheInnermostLiveRuntime) {
  Runtime outer;
  EXPECT_EQ(&Runtime::Current(), &outer);
  {
    Runtime inner;
    EXPECT_EQ(&Runtime::Current(), &inner);
  }
  EXPECT_EQ(&Runtime::Current(), &outer);
}

TEST(Runtime, AWorkerThreadHasNoCurrentRuntime) {
  Runtime runtime;
  bool workerHasOne = true;
  // The join comes before the check, so the worker's write is finished and visible when the flag
  // is read. It starts as true so that a worker that wrote nothing would fail the test.
  std::thread([&] { workerHasOne = Runtime::HasCurrent(); }).join();
  EXPECT_FALSE(workerHasOne);
  EXPECT_EQ(&Runtime::Current(), &runtime);
}

TEST(Runtime, FrameRunsStagesInTheirFixedOrder) {
  test::TestRuntime t;
  std::vector<FrameStage> seen;
  std::vector<Connection> keep;
  // Registered out of order on purpose.
  for (FrameStage s :
       {FrameStage::Render, FrameStage::Http, FrameStage::PlatformEvents, FrameStage::Timers, FrameStage::Scheduler,
        FrameStage::Tweens, FrameStage::Sdk, FrameStage::BackKey, FrameStage::ViewHooks, FrameStage::EndOfFrame}) {
    // The connections must be kept, since dropping one ends its registration, as the second Step
    // shows.
    keep.push_back(t.runtime().OnFrame(s, [&seen, s] { seen.push_back(s); }));
  }
  t.Step();
  ASSERT_EQ(seen.size(), 10u);
  // Strictly rising values prove the order and also that no stage ran twice.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i - 1], seen[i]);
  keep.clear();
  seen.clear();
  t.Step();
  EXPECT_TRUE(seen.empty());
}

TEST(Runtime, AFailingStageIsLoggedAndTheFrameGoesOn) {
  test::TestRuntime t;
  bool later = false;
  Connection bad = t.runtime().OnFrame(FrameStage::Http, [] { throw std::runtime_error("bad reply"); });
  Connection good = t.runtime().OnFrame(FrameStage::Render, [&] { later = true; });
  t.Step();
  EXPECT_TRUE(later);
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_NE(t.errors[0].find("bad reply"), std::string::npos);
}

TEST(Signal, SlotsDisconnectedDuringEmitAreSkippedAndNewOnesWaitForTheNextEmit) {
  Signal<int> signal;
  std::vector<std::string> calls;
  // Both are declared before the first slot because its lambda holds references to them.
  Connection second;
  Connection added;
  Connection first = signal.Connect([&](int v) {
    calls.push_back("first" + std::to_string(v));
    second.Disconnect();
    // Emit(1) runs only this slot: it removes the second and adds another that has to wait.
    // Emit(2) then runs this slot and the added one, and the test on Connected() keeps it from
    // registering again.
    if (!added.Connected()) added = signal.Connect([&](int w) { calls.push_back("added" + std::to_string(w)); });
  });
  second = signal.Connect([&](int v) { calls.push_back("second" + std::to_string(v)); });
  signal.Emit(1);
  signal.Emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "added2"}));
}

TEST(Clock, FrameStepsFollowTheManualClockAndAreCapped) {
  test::TestRuntime t;
  auto& clock = t.runtime().Get<Clock>();
  t.Step(0.05);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.05);
  clock.SetTimeScale(0.5);
  t.Step(0.1);
  // The scale touches only the scaled step: 0.1 seconds at 0.5 gives 0.05, while the unscaled step
  // stays 0.1.
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.05);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.1);
  t.Step(10);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), Clock::kMaxDeltaTime);
}

}  // namespace
}  // namespace glorvin
