/*
 * Steps a scheduler by hand on a test runtime and checks in which step delayed calls, next-frame
 * calls and coroutines run. Work is only queued when it is made and runs inside Step or Run, so
 * the tests compare traces, counters or step stamps around those calls. A TaskHandle owns its
 * task: the tests hold it in a variable because dropping it cancels the task, unless Detach was
 * called. Exceptions that no routine catches end up in the runtime's error list.
 */
#include "async/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "async/CompletionToken.h"
#include "async/Routine.h"
#include "async/Wait.h"
#include "base/Lifetime.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr double FRAME = 1.0 / 30.0;

class SchedulerTest : public ::testing::Test {
 protected:
  // Steps frames of `frame` seconds until `done` or `limit` frames; returns the frames stepped.
  int StepUntil(const bool& done, double frame = FRAME, int limit = 1000) {
    int frames = 0;
    // done is taken by reference, so the loop sees the change a task makes during Step. The limit
    // ends the loop when the task never runs, and the returned count then equals the limit.
    while (!done && frames < limit) {
      t.Step(frame);
      ++frames;
    }
    return frames;
  }

  // Must stay above scheduler, whose initialiser uses it: members are built in the order they are
  // declared.
  test::TestRuntime t;
  Scheduler& scheduler = t.runtime().Get<Scheduler>();
  std::vector<std::string> trace;
};

// Counts live instances, to see when a routine's frame is destroyed.
struct Alive {
  // The counter belongs to the caller and must outlive the instance, because the destructor writes
  // to it.
  explicit Alive(int& count) : count(count) { ++count; }
  ~Alive() { --count; }
  int& count;
};

struct DelayCase {
  double delay;
  double frame;
  int expectedFrame;  // the frame (1-based) in which the call runs
};

TEST_F(SchedulerTest, DelayRunsInTheFirstStepAtOrPastItsTime) {
  // A delay of 0.5 in steps of 0.2 runs in step 3, as 0.4 is too early and 0.6 is past it. The 1.0
  // rows must run in step 30 and step 10 even though the summed floating-point steps can land a
  // rounding error away from 1.0.
  const DelayCase cases[] = {
      {0.0, FRAME, 1}, {FRAME, FRAME, 1}, {0.5, 0.2, 3}, {1.0, FRAME, 30}, {1.0, 0.1, 10}, {0.05, 0.1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " frame " + std::to_string(c.frame));
    bool ran = false;
    // The clock is not reset between rows, so a delay has to count from the moment of this call
    // and not from the start of the runtime.
    TaskHandle h = scheduler.Delay(c.delay, [&] { ran = true; });
    EXPECT_EQ(StepUntil(ran, c.frame), c.expectedFrame);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(SchedulerTest, ScaledDelaysFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
  // At half speed a step of 0.1 adds 0.05 of scaled time, so a delay of 1.0 takes 20 steps scaled
  // and 10 unscaled.
  t.clock().SetTimeScale(0.5);
  int scaledFrame = 0;
  int unscaledFrame = 0;
  int frame = 0;
  TaskHandle scaled = scheduler.Delay(1.0, [&] { scaledFrame = frame; });
  TaskHandle unscaled = scheduler.Delay(
      1.0, [&] { unscaledFrame = frame; }, TimeKind::Unscaled);
  // Both lambdas hold frame by reference, so each records the number of the step it ran in.
  for (frame = 1; frame <= 25; ++frame) t.Step(0.1);
  EXPECT_EQ(unscaledFrame, 10);
  EXPECT_EQ(scaledFrame, 20);

  // A stopped clock holds scaled work back for good.
  t.clock().SetTimeScale(0);
  bool ran = false;
  TaskHandle held = scheduler.Delay(0.1, [&] { ran = true; });
  t.Run(2.0, 0.1);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(held.IsActive());
}

TEST_F(SchedulerTest, CallsDueInOneStepRunInTheOrderTheyWereMade) {
  // All three are due in the single step of 0.2. Creation order decides, not due time: c has the
  // shortest delay and still runs last.
  TaskHandle a = scheduler.Delay(0.1, [&] { trace.push_back("a"); });
  TaskHandle b = scheduler.CallNextFrame([&] { trace.push_back("b"); });
  TaskHandle c = scheduler.Delay(0.0, [&] { trace.push_back("c"); });
  t.Step(0.2);
  EXPECT_THAT(trace, ElementsAre("a", "b", "c"));
}

TEST_F(SchedulerTest, WorkScheduledDuringAStepWaitsForTheNextStep) {
  // Keeps the handles alive after the outer call returns; as locals of the lambda they would be
  // destroyed there and cancel the new tasks.
  std::vector<TaskHandle> made;
  TaskHandle outer = scheduler.CallNextFrame([&] {
    trace.push_back("outer");
    made.push_back(scheduler.Delay(0, [&] { trace.push_back("delay0"); }));
    made.push_back(scheduler.CallNextFrame([&] { trace.push_back("next"); }));
    // Routine lambdas take what they need as parameters and capture nothing. Parameters are stored
    // in the coroutine frame, whereas captures live in the lambda object, a temporary that is gone
    // before the body first runs.
    made.push_back(scheduler.Start([](std::vector<std::string>& out) -> Routine {
      out.push_back("routine");
      co_return;
    }(trace)));
  });
  t.Step();
  EXPECT_THAT(trace, ElementsAre("outer"));
  t.Step();
  EXPECT_THAT(trace, ElementsAre("outer", "delay0", "next", "routine"));
}

TEST_F(SchedulerTest, DestroyingOrCancellingAHandleStopsTheTaskAndDetachLetsItRun) {
  bool dropped = false;
  bool cancelled = false;
  bool detached = false;
  {
    // The handle dies at the end of this block, before any step, and takes the task with it.
    TaskHandle h = scheduler.Delay(0.1, [&] { dropped = true; });
  }
  TaskHandle c = scheduler.Delay(0.1, [&] { cancelled = true; });
  EXPECT_TRUE(c.IsActive());
  c.Cancel();
  EXPECT_FALSE(c.IsActive());
  // The handle is a temporary, so without Detach the task would be cancelled at the end of this
  // statement.
  scheduler.Delay(0.1, [&] { detached = true; }).Detach();
  t.Run(0.5);
  EXPECT_FALSE(dropped);
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(detached);
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerTest, MovingAHandleCancelsTheTaskItReplaces) {
  bool first = false;
  bool second = false;
  TaskHandle h = scheduler.Delay(0.1, [&] { first = true; });
  h = scheduler.Delay(0.1, [&] { second = true; });
  // Only moved owns the second task from here on; the emptied h must not cancel it when it goes
  // out of scope.
  TaskHandle moved = std::move(h);
  t.Run(0.5);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST_F(SchedulerTest, ACallCancelledEarlierInTheSameStepDoesNotRun) {
  // Declared first so that the lambda can refer to it, and filled in below before the step that
  // uses it.
  TaskHandle later;
  TaskHandle first = scheduler.CallNextFrame([&] {
    trace.push_back("first");
    later.Cancel();
  });
  later = scheduler.CallNextFrame([&] { trace.push_back("later"); });
  t.Step();
  t.Step();
  EXPECT_THAT(trace, ElementsAre("first"));
}

TEST_F(SchedulerTest, AGuardEndsTasksQuietlyOnceItsOwnerIsGone) {
  auto owner = std::make_unique<Lifetime>();
  bool ran = false;
  int steps = 0;
  // Detached, so no handle can cancel the call and the guard alone has to stop it.
  scheduler
      .Delay(
          0.5, [&] { ran = true; }, TimeKind::Scaled, owner->Guard())
      .Detach();
  TaskHandle routine = scheduler.Start(
      [](int& steps) -> Routine {
        for (;;) {
          ++steps;
          co_await NextFrame();
        }
      }(steps),
      owner->Guard());
  t.Step(0.1);
  t.Step(0.1);
  EXPECT_EQ(steps, 2);
  // The owner goes after 0.2 seconds, before the delay of 0.5 is due and while the routine waits
  // for its next frame. Both end without an entry in the error list.
  owner.reset();
  t.Run(1.0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(routine.IsActive());
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(SchedulerTest, AGuardFromAnOwnerThatIsAlreadyGoneNeverRuns) {
  // A guard is a plain weak_ptr, so an object held by a shared_ptr can serve as an owner without a
  // Lifetime.
  std::weak_ptr<const void> gone;
  {
    auto owner = std::make_shared<int>(1);
    gone = owner;
  }
  bool ran = false;
  TaskHandle h = scheduler.CallNextFrame([&] { ran = true; }, gone);
  t.Step();
  EXPECT_FALSE(ran);
}

TEST_F(SchedulerTest, LifetimeEndExpiresEarlierGuardsOnly) {
  Lifetime lifetime;
  bool early = false;
  bool late = false;
  TaskHandle a = scheduler.CallNextFrame([&] { early = true; }, lifetime.Guard());
  // End expires the guards handed out so far, but the same Lifetime can go on to hand out new
  // ones.
  lifetime.End();
  TaskHandle b = scheduler.CallNextFrame([&] { late = true; }, lifetime.Guard());
  t.Step();
  EXPECT_FALSE(early);
  EXPECT_TRUE(late);
}

// Writes the step stamp after each kind of wait. Both arguments are references kept in the
// coroutine frame, so they must outlive the routine.
Routine Timeline(Scheduler& scheduler, std::vector<std::string>& out) {
  out.push_back("start@" + std::to_string(scheduler.StepStamp()));
  co_await WaitSeconds(0.25);
  out.push_back("seconds@" + std::to_string(scheduler.StepStamp()));
  co_await WaitFrames(3);
  out.push_back("frames@" + std::to_string(scheduler.StepStamp()));
  co_await NextFrame();
  out.push_back("next@" + std::to_string(scheduler.StepStamp()));
}

TEST_F(SchedulerTest, RoutineWaitsResumeAtTheRightSteps) {
  const uint64_t base = scheduler.StepStamp();
  TaskHandle h = scheduler.Start(Timeline(scheduler, trace));
  t.Run(1.0, 0.1);
  auto at = [&](const char* what, uint64_t step) { return std::string(what) + "@" + std::to_string(base + step); };
  // Starts in the first step; 0.25 s later is step 4 (0.4 >= 0.1 + 0.25); three steps; one more.
  EXPECT_THAT(trace, ElementsAre(at("start", 1), at("seconds", 4), at("frames", 7), at("next", 8)));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(SchedulerTest, ARoutineAdvancesAtMostOneStepPerFrame) {
  int passes = 0;
  // Waits that are already satisfied still give up the rest of the step. Otherwise this loop would
  // never return control to the scheduler.
  TaskHandle h = scheduler.Start([](int& passes) -> Routine {
    for (;;) {
      ++passes;
      co_await WaitSeconds(0);
      ++passes;
      co_await WaitFrames(0);
      ++passes;
      co_await WaitUntil([] { return true; });
    }
  }(passes));
  for (int i = 1; i <= 6; ++i) {
    t.Step(0.5);
    EXPECT_EQ(passes, i);
  }
}

TEST_F(SchedulerTest, WaitUntilChecksOncePerStep) {
  int checks = 0;
  bool open = false;
  bool through = false;
  TaskHandle h = scheduler.Start([](int& checks, bool& open, bool& through) -> Routine {
    // Capturing is fine here: the predicate lives only as long as the wait, and it refers to
    // variables of the test. The first step merely reaches the wait, so three steps make two
    // checks.
    co_await WaitUntil([&checks, &open] {
      ++checks;
      return open;
    });
    through = true;
  }(checks, open, through));
  t.Step();  // runs up to the wait
  t.Step();
  t.Step();
  EXPECT_EQ(checks, 2);
  open = true;
  t.Step();
  EXPECT_TRUE(through);
  EXPECT_EQ(checks, 3);
}

Routine Child(std::vector<std::string>& out, Scheduler& s) {
  out.push_back("child@" + std::to_string(s.StepStamp()));
  co_await NextFrame();
  out.push_back("child-end@" + std::to_string(s.StepStamp()));
}

Routine Parent(std::vector<std::string>& out, Scheduler& s) {
  out.push_back("parent@" + std::to_string(s.StepStamp()));
  // The child starts within the parent's current step, and the parent resumes in the same step in
  // which the child ends, so neither hand-over costs a frame.
  co_await Child(out, s);
  out.push_back("parent-after@" + std::to_string(s.StepStamp()));
  co_await Routine();  // an empty routine goes on at once
  out.push_back("parent-end@" + std::to_string(s.StepStamp()));
}

TEST_F(SchedulerTest, AnAwaitedRoutineRunsAtOnceAndItsParentGoesOnWhenItEnds) {
  const uint64_t b = scheduler.StepStamp();
  TaskHandle h = scheduler.Start(Parent(trace, scheduler));
  t.Run(0.2);
  auto at = [&](const char* what, uint64_t step) { return std::string(what) + "@" + std::to_string(b + step); };
  EXPECT_THAT(trace, ElementsAre(at("parent", 1), at("child", 1), at("child-end", 2), at("parent-after", 2),
                                 at("parent-end", 2)));
}

// The message is taken by value so that the frame owns it. The body runs long after the temporary
// string built from the caller's literal is gone.
Routine Thrower(std::string message) {
  co_await NextFrame();
  throw std::runtime_error(message);
}

Routine Catcher(std::vector<std::string>& out) {
  try {
    // The exception leaves the child after a frame has passed and is rethrown at this co_await,
    // inside the try block. Having caught it, the routine can keep waiting.
    co_await Thrower("inner");
  } catch (const std::exception& e) {
    out.push_back(std::string("caught ") + e.what());
  }
  co_await NextFrame();
  out.push_back("went on");
}

Routine Passer() { co_await Thrower("passed up"); }

TEST_F(SchedulerTest, RoutineExceptionsReachTheAwaitingRoutineOrTheErrorLog) {
  TaskHandle caught = scheduler.Start(Catcher(trace));
  TaskHandle top = scheduler.Start(Thrower("top"));
  TaskHandle passed = scheduler.Start(Passer());
  // Shows that failing routines leave the other tasks alone: this call still runs a second later.
  TaskHandle bystander = scheduler.Delay(1.0, [&] { trace.push_back("bystander"); });
  t.Run(1.5);
  EXPECT_THAT(trace, ElementsAre("caught inner", "went on", "bystander"));
  // Only uncaught exceptions are logged, and "passed up" is logged once although it leaves two
  // routines.
  ASSERT_EQ(t.errors.size(), 2u);
  EXPECT_THAT(t.errors[0], HasSubstr("top"));
  EXPECT_THAT(t.errors[1], HasSubstr("passed up"));
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerTest, AThrowingCallIsLoggedAndTheRestOfTheStepRuns) {
  TaskHandle a = scheduler.CallNextFrame([] { throw std::runtime_error("bad call"); });
  TaskHandle b = scheduler.CallNextFrame([&] { trace.push_back("b"); });
  t.Step();
  EXPECT_THAT(trace, ElementsAre("b"));
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_THAT(t.errors[0], HasSubstr("bad call"));
}

TEST_F(SchedulerTest, APredicateThatThrowsIsRethrownInsideTheRoutine) {
  TaskHandle h = scheduler.Start([](std::vector<std::string>& out) -> Routine {
    try {
      // The return type is spelled out because a lambda that only throws would be deduced to
      // return void, not bool.
      co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate"); });
    } catch (const std::exception& e) {
      out.push_back(e.what());
    }
  }(trace));
  t.Run(0.2);
  EXPECT_THAT(trace, ElementsAre("predicate"));
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(SchedulerTest, CancellingASuspendedRoutineDestroysItsFrameAndItsChildAtOnce) {
  int alive = 0;
  TaskHandle h = scheduler.Start([](int& alive) -> Routine {
    Alive outer(alive);
    co_await [](int& alive) -> Routine {
      Alive inner(alive);
      co_await WaitSeconds(100);
    }(alive);
  }(alive));
  t.Step();
  EXPECT_EQ(alive, 2);
  // Destroys the parent's frame and the awaited child's with it, inside the call. The count falls
  // from 2 to 0 with no further step.
  h.Cancel();
  EXPECT_EQ(alive, 0);
}

// Gives a routine a way to reach its own handle. The routine holds a reference to this, so the
// object has to outlive it.
struct SelfCancelling {
  TaskHandle handle;
  int alive = 0;
  int passes = 0;
};

Routine CancelsItself(SelfCancelling& s) {
  Alive guard(s.alive);
  ++s.passes;
  s.handle.Cancel();  // the frame must outlive this line
  ++s.passes;
  co_await NextFrame();
  ++s.passes;
}

TEST_F(SchedulerTest, ARoutineMayCancelItselfWhileRunning) {
  SelfCancelling s;
  // The handle is stored before the body runs, since Start only queues the routine and the first
  // Step enters it.
  s.handle = scheduler.Start(CancelsItself(s));
  t.Step();
  // Cancelling does not interrupt the running body: it goes on to its next wait, making two
  // passes. The frame is gone by the end of that step, so the third pass never comes.
  EXPECT_EQ(s.passes, 2);
  EXPECT_EQ(s.alive, 0);
  t.Step();
  EXPECT_EQ(s.passes, 2);
}

TEST_F(SchedulerTest, CompletionTokenResumesTheRoutineInTheStepAfterCompletion) {
  CompletionToken<int> token;
  std::optional<int> got;
  uint64_t resumedAt = 0;
  // The token is passed by value, and its copies share one completion: completing the test's token
  // resumes the routine that waits on the copy.
  TaskHandle h =
      scheduler.Start([](CompletionToken<int> token, std::optional<int>& got, uint64_t& at, Scheduler& s) -> Routine {
        got = co_await token;
        at = s.StepStamp();
      }(token, got, resumedAt, scheduler));
  t.Step();
  t.Step();
  EXPECT_FALSE(got);
  // Completed between frames, as an HTTP reply would be.
  const uint64_t completedAfter = scheduler.StepStamp();
  token.Complete(42);
  token.Complete(7);  // ignored
  t.Step();
  EXPECT_EQ(got, 42);
  EXPECT_EQ(resumedAt, completedAfter + 1);
}

TEST_F(SchedulerTest, ATokenCompletedDuringAStepResumesItsWaiterInTheNextStep) {
  CompletionToken<> token;
  bool resumed = false;
  // The waiter is stepped after the completer within one step.
  TaskHandle completer = scheduler.Delay(0.15, [&] { token.Complete(); });
  TaskHandle waiter = scheduler.Start([](CompletionToken<> token, bool& resumed) -> Routine {
    co_await token;
    resumed = true;
  }(token, resumed));
  t.Step(0.1);
  t.Step(0.1);  // completes here
  EXPECT_TRUE(token.Done());
  EXPECT_FALSE(resumed);
  t.Step(0.1);
  EXPECT_TRUE(resumed);
}

TEST_F(SchedulerTest, AwaitingACompletedTokenGoesOnAtOnce) {
  CompletionToken<std::string> token;
  token.Complete("ready");
  TaskHandle h = scheduler.Start([](CompletionToken<std::string> token, std::vector<std::string>& out) -> Routine {
    // Neither await suspends, so one step yields both entries. The value has to stay in the token
    // for the second await to read it again.
    out.push_back(co_await token);
    out.push_back(co_await token);
  }(token, trace));
  t.Step();
  EXPECT_THAT(trace, ElementsAre("ready", "ready"));
}

TEST_F(SchedulerTest, CompletingATokenAfterItsRoutineWasCancelledIsHarmless) {
  CompletionToken<int> token;
  bool resumed = false;
  {
    // The block ends the handle and thereby the routine, so the token is left with a waiter that
    // no longer exists when it completes.
    TaskHandle h = scheduler.Start([](CompletionToken<int> token, bool& resumed) -> Routine {
      co_await token;
      resumed = true;
    }(token, resumed));
    t.Step();
  }
  token.Complete(1);
  t.Step();
  EXPECT_FALSE(resumed);
}

// Uses no fixture, because the runtime has to be destroyed in the middle of the test while a
// handle outlives it.
TEST(SchedulerLifetime, TearingDownTheRuntimeDestroysPendingRoutinesAndLeavesHandlesInert) {
  int alive = 0;
  TaskHandle survivor;
  {
    test::TestRuntime t;
    auto& scheduler = t.runtime().Get<Scheduler>();
    survivor = scheduler.Start([](int& alive) -> Routine {
      Alive a(alive);
      co_await WaitSeconds(100);
    }(alive));
    // A routine whose frame holds the handle of another.
    scheduler
        .Start([](TaskHandle other) -> Routine {
          // The frame owns the handle of another pending task, so tearing down the scheduler
          // destroys a handle to one of its own tasks along the way.
          co_await WaitSeconds(100);
          other.Cancel();
        }(scheduler.Delay(50, [] {})))
        .Detach();
    t.Step();
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(survivor.IsActive());
  // With the scheduler gone, cancelling must do nothing.
  survivor.Cancel();
}

}  // namespace
}  // namespace glorvin
