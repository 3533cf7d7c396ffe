#include "core/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/TimerManager.h"
#include "platform/AppEvents.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

// Frames of a quarter second add up exactly, so period boundaries are deterministic.
constexpr double kFrame = 0.25;

class TimerTest : public ::testing::Test {
 protected:
  TimerHandle Countdown(int32_t repeat) {
    TimerHandle h = Timer::Create(
        1, repeat, [this] { shown.push_back(current->RepeatCount()); }, [this] { ++ended; });
    current = h.get();
    return h;
  }
  void Seconds(double s) { t.Run(s, kFrame); }

  test::TestRuntime t;
  Timer* current = nullptr;
  std::vector<int32_t> shown;
  int ended = 0;
};

TEST_F(TimerTest, CountdownShowsEverySecondAndEndsOneSecondAfterZero) {
  TimerHandle timer = Countdown(3);
  EXPECT_TRUE(shown.empty()) << "created timers do not run";
  timer->Start();
  EXPECT_EQ(shown, (std::vector<int32_t>{3}));
  Seconds(3);
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(ended, 0);
  Seconds(0.75);
  EXPECT_EQ(ended, 0);
  Seconds(0.25);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(timer->IsRuning());
  Seconds(5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(TimerManager::Instance().timers().size(), 1u) << "an ended timer stays registered until Destroy";
}

TEST_F(TimerTest, NegativeRepeatNeverEnds) {
  TimerHandle timer = Countdown(-1);
  timer->Start();
  Seconds(100);
  EXPECT_EQ(shown.size(), 101u);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(timer->IsRuning());
}

TEST_F(TimerTest, StartOnARunningTimerChangesNothingAndOnAStoppedOneRestarts) {
  TimerHandle timer = Countdown(5);
  timer->Start();
  Seconds(2);
  timer->Start();
  EXPECT_EQ(shown, (std::vector<int32_t>{5, 4, 3}));
  timer->Stop();
  Seconds(2);
  EXPECT_EQ(shown.size(), 3u);
  timer->Start();
  EXPECT_EQ(shown.back(), 5);
  timer->Pause();
  Seconds(1);
  timer->Resume();
  Seconds(1);
  EXPECT_EQ(shown.back(), 4) << "Resume continues where the timer was";
}

TEST_F(TimerTest, OnePeriodPerFrameAtMostAndSurplusCarriesOver) {
  TimerHandle timer = Countdown(10);
  timer->Start();
  // One long frame (capped by the clock) advances one period only.
  t.Step(0.3);
  t.Step(0.3);
  t.Step(0.3);
  t.Step(0.3);
  EXPECT_EQ(shown, (std::vector<int32_t>{10, 9}));
  timer->Jump(3);
  Seconds(1);
  EXPECT_EQ(shown.back(), 5);
}

TEST_F(TimerTest, TimeInTheBackgroundIsMadeUpOnReturnForRunningTimersOnly) {
  TimerHandle running = Countdown(40);
  running->Start();
  std::vector<int32_t> pausedShown;
  TimerHandle paused = Timer::Create(1, 40, [&] { pausedShown.push_back(0); });
  paused->Start();
  paused->Pause();

  AppEvents& app = t.runtime().Get<AppEvents>();
  app.onBackground.Emit();
  t.clock().SetUtcMilliseconds(t.clock().UtcMilliseconds() + 15'900);
  app.onReturn.Emit();
  EXPECT_EQ(running->RepeatCount(), 25);
  EXPECT_EQ(paused->RepeatCount(), 40);
  Seconds(1);
  EXPECT_EQ(shown.back(), 24);
}

TEST_F(TimerTest, AnOverrunCountdownEndsAtItsNextPeriod) {
  TimerHandle timer = Countdown(10);
  timer->Start();
  AppEvents& app = t.runtime().Get<AppEvents>();
  app.onBackground.Emit();
  t.clock().SetUtcMilliseconds(t.clock().UtcMilliseconds() + 60'000);
  app.onReturn.Emit();
  Seconds(1);
  EXPECT_EQ(ended, 1);
}

TEST_F(TimerTest, AReturnWithoutABackgroundMakesUpNothing) {
  TimerHandle timer = Countdown(10);
  timer->Start();
  t.runtime().Get<AppEvents>().onReturn.Emit();
  EXPECT_EQ(timer->RepeatCount(), 10);
}

TEST_F(TimerTest, DestroyUnregistersAndTheHandleDestroysOnScopeExit) {
  {
    TimerHandle timer = Countdown(3);
    timer->Start();
    EXPECT_EQ(TimerManager::Instance().timers().size(), 1u);
  }
  EXPECT_TRUE(TimerManager::Instance().timers().empty());
  Seconds(2);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(TimerTest, ATimerDestroyedFromItsOwnActionIsSafe) {
  TimerHandle timer;
  int calls = 0;
  timer = Timer::Create(1, 5, [&] {
    if (++calls == 2) timer.Reset();
  });
  timer->Start();
  Seconds(3);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(TimerManager::Instance().timers().empty());
}

TEST_F(TimerTest, ResetReplacesTheCountdownAndKeepsTheEndAction) {
  TimerHandle timer = Countdown(3);
  timer->Start();
  timer->Reset(
      1, 1, [this] { shown.push_back(100 + current->RepeatCount()); }, true);
  EXPECT_FALSE(timer->IsRuning());
  timer->Start();
  Seconds(2);
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 101, 100}));
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace glorvin
