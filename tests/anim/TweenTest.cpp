/*
 * Drives tweens and sequences frame by frame through a test runtime and checks the values they
 * write, the callbacks they fire and the state their handles report. A test builds a tween on a
 * Value, advances time with Step or Run, and compares the result with a number worked out from the
 * linear ease. The later tests cover what happens when tweens are killed, created or broken in the
 * middle of a step, when a slot is reused, and when the owner or the whole manager goes away
 * first.
 */
#include "anim/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "anim/PropertyTweener.h"
#include "anim/TweenWait.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Lifetime.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A value a tween can drive, with the getter and setter a property tweener takes.
struct Value {
  float v = 0;
  // Counts setter calls, which tells a tween that wrote nothing from one that wrote the same value
  // again.
  int sets = 0;
  std::function<float()> Get() {
    // Getter and setter hold a pointer to this Value, so it must not move or die while a tween
    // that uses them can still run.
    return [this] { return v; };
  }
  std::function<void(float)> Set() {
    return [this](float x) {
      v = x;
      ++sets;
    };
  }
  // Makes a piece for a sequence; it does not run until it is appended, joined or inserted.
  PropertyTweener<float> To(float to, double duration) {
    return std::move(PropertyTweener<float>(Get(), Set(), to, duration).SetEase(Ease::Linear));
  }
};

class TweenTest : public ::testing::Test {
 protected:
  // The linear ease makes expected values plain fractions: a quarter of the duration is a quarter
  // of the way.
  Tween Linear(Value& target, float to, double duration) {
    return tweens.To<float>(target.Get(), target.Set(), to, duration).SetEase(Ease::Linear);
  }
  // The value after each of `steps` frames of `frame` seconds.
  std::vector<float> Sample(const Value& target, int steps, double frame) {
    std::vector<float> out;
    for (int i = 0; i < steps; ++i) {
      t.Step(frame);
      out.push_back(target.v);
    }
    return out;
  }

  test::TestRuntime t;
  // Taken from t, so t has to be declared before it.
  TweenManager& tweens = t.runtime().Get<TweenManager>();
  Value x;
  Value y;
};

TEST_F(TweenTest, ATweenRunsForItsDurationEndsExactlyOnItsTargetAndIsKilled) {
  struct Case {
    float from, to;
  };
  // The second pair loses the target in from + (to - from) * 1 with floats.
  for (const Case c : {Case{0.1f, 0.7f}, Case{1e8f, 3.0f}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    Value v;
    v.v = c.from;
    int completes = 0;
    Tween tw = Linear(v, c.to, 0.9).OnComplete([&] { ++completes; });
    t.Step(0.3);
    // The tolerance grows with the start value, as float spacing does: it is 100 for the start of
    // 1e8.
    EXPECT_NEAR(v.v, c.from + (c.to - c.from) / 3, std::abs(c.from) * 1e-6);
    EXPECT_TRUE(tw.IsPlaying());
    t.Step(0.3);
    t.Step(0.3);
    EXPECT_EQ(v.v, c.to);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
    const int sets = v.sets;
    t.Run(1.0);
    EXPECT_EQ(v.sets, sets);
    EXPECT_EQ(completes, 1);
  }
}

// Adding 0.1 ten times in doubles gives 0.9999999999999999, so an exact comparison with the
// duration would leave the tween one frame short of its end.
TEST_F(TweenTest, TenStepsOfATenthEndAOneSecondTween) {
  bool done = false;
  Linear(x, 1, 1.0).OnComplete([&] { done = true; });
  for (int i = 0; i < 10; ++i) t.Step(0.1);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, AToTweenWithoutAnEaseUsesOutQuad) {
  tweens.To<float>(x.Get(), x.Set(), 10, 0.5);
  t.Step(0.25);
  // OutQuad at half time is 1 - 0.5^2 = 0.75, where a linear ease would give 5.
  EXPECT_FLOAT_EQ(x.v, 7.5f);
}

TEST_F(TweenTest, AStartDelayHoldsTheTweenAndOnStartFiresWhenItBegins) {
  x.v = 2;
  int startedAtStep = 0;
  int step = 0;
  Tween tw = Linear(x, 12, 0.5).SetDelay(0.25).OnStart([&] { startedAtStep = step; });
  step = 1;
  t.Step(0.125);
  EXPECT_EQ(x.v, 2);
  // During the delay the setter is not called at all, not even with the start value.
  EXPECT_EQ(x.sets, 0);
  step = 2;
  t.Step(0.25);  // 0.125 s past the delay
  // The two steps add up to 0.375 s. Less the delay of 0.25 that is a quarter of the duration: 2 +
  // 10 * 0.25.
  EXPECT_FLOAT_EQ(x.v, 4.5f);
  EXPECT_EQ(startedAtStep, 2);
  t.Run(0.375, 0.125);
  EXPECT_EQ(x.v, 12);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ATweenMadeBetweenFramesMovesByTheWholeNextStep) {
  Linear(x, 10, 1.0);
  t.Step(0.25);
  EXPECT_FLOAT_EQ(x.v, 2.5f);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Cases with a repeated last value take one step past the end, to show that the value stays
  // there.
  std::vector<float> samples;  // after each step of 0.25 s
  int stepCompletes;
};

// A step that lands exactly on a loop boundary shows the end of the finished loop, so the fourth
// restart sample is 10 and not 0. The final loop counts as a completed step too.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  const LoopCase cases[] = {
      {"restart x2", 2, LoopType::Restart, {2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10, 10}, 2},
      {"yoyo x2", 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0}, 2},
      {"yoyo x3", 3, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 10}, 3},
      {"once", 1, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 10}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value v;
    int stepCompletes = 0;
    int completes = 0;
    Linear(v, 10, 1.0).SetLoops(c.loops, c.type).OnStepComplete([&] { ++stepCompletes; }).OnComplete([&] {
      ++completes;
    });
    EXPECT_THAT(Sample(v, static_cast<int>(c.samples.size()), 0.25), ElementsAreArray(c.samples));
    EXPECT_EQ(stepCompletes, c.stepCompletes);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, AStepAcrossALoopBoundaryLandsInTheNextLoop) {
  int stepCompletes = 0;
  Linear(x, 10, 0.2).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++stepCompletes; });
  t.Step(0.15);
  t.Step(0.15);
  // 0.3 s is one whole loop of 0.2 plus 0.1 of the next. The surplus carries over, giving half of
  // 10.
  EXPECT_FLOAT_EQ(x.v, 5);
  EXPECT_EQ(stepCompletes, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCountTheirLoops) {
  bool completed = false;
  Tween tw = Linear(x, 1, 0.5).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
  t.Run(10.0, 0.1);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_FALSE(completed);
  // 10 s of half-second loops make exactly 20, although the time arrives in steps of 0.1 that do
  // not add up exactly.
  EXPECT_EQ(tw.CompletedLoops(), 20);
  tw.Complete();  // nothing to complete
  EXPECT_TRUE(tw.IsPlaying());
}

// Frames are 0.25 s long, so 0.6 falls in the third and the end at 1.5 in the sixth. A callback at
// time 0 waits for the first step, and one at the very end still comes before OnComplete.
TEST_F(TweenTest, ASequenceRunsItsPiecesInTimeOrder) {
  std::vector<std::string> trace;
  int step = 0;
  auto mark = [&](std::string what) {
    return [&trace, &step, what] { trace.push_back(what + "@" + std::to_string(step)); };
  };
  Tween seq = tweens.Sequence()
                  .AppendCallback(mark("begin"))
                  .Append(x.To(10, 1.0))
                  .AppendInterval(0.5)
                  .AppendCallback(mark("after gap"))
                  .InsertCallback(0.6, mark("inserted"))
                  .OnComplete(mark("complete"));
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
  // The loop advances the outer step, which the marks read by reference when they fire.
  for (step = 1; step <= 8; ++step) t.Step(0.25);
  EXPECT_THAT(trace, ElementsAre("begin@1", "inserted@3", "after gap@6", "complete@6"));
  EXPECT_EQ(x.v, 10);
}

TEST_F(TweenTest, JoinRunsAlongsideAndInsertDoesNotPushWhatIsAppendedBefore) {
  Value a;
  Value b;
  Value c;
  Value d;
  Value e;
  // The inserted piece spans 0.5 to 2.5 and so sets the duration, but b still starts at 1.0 where
  // a ends.
  Tween seq = tweens.Sequence().Append(a.To(1, 1.0)).Append(b.To(1, 1.0)).Insert(0.5, c.To(1, 2.0));
  EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);
  // Appended after everything, including the inserted piece; Join starts with it.
  seq.Append(d.To(1, 0.5)).Join(e.To(1, 0.25));
  EXPECT_DOUBLE_EQ(seq.Duration(), 3.0);
  t.Run(1.5, 0.25);
  EXPECT_EQ(a.v, 1);
  EXPECT_FLOAT_EQ(b.v, 0.5f);
  EXPECT_FLOAT_EQ(c.v, 0.5f);
  EXPECT_EQ(d.sets, 0);
  // This reaches 2.75 s. Both d and e start at 2.5, so d is halfway and e has just finished.
  t.Run(1.25, 0.25);
  EXPECT_FLOAT_EQ(d.v, 0.5f);
  EXPECT_EQ(e.v, 1);
}

TEST_F(TweenTest, ATweenerThatFollowsAnotherOnOneValueStartsWhereThatOneEnded) {
  tweens.Sequence().Append(x.To(10, 1.0)).Append(x.To(4, 1.0)).SetLoops(2);
  t.Run(1.5, 0.25);
  // The second piece reads its start when it begins, so it runs from 10 to 4. A start read while
  // building the sequence would be 0 and give 2 here.
  EXPECT_FLOAT_EQ(x.v, 7);
  // The second loop starts over from the first start value, not from 4.
  t.Run(1.0, 0.25);
  EXPECT_FLOAT_EQ(x.v, 5);
}

TEST_F(TweenTest, ARestartLoopPutsLaterPiecesBackToTheirStart) {
  tweens.Sequence().Append(x.To(10, 1.0)).Append(y.To(10, 1.0)).SetLoops(2, LoopType::Restart);
  t.Run(2.0, 0.25);
  EXPECT_EQ(y.v, 10);
  t.Step(0.25);
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  // The second piece does not run again until 3.0 s, yet its value must already be back at the
  // start when the loop restarts.
  EXPECT_EQ(y.v, 0);
}

TEST_F(TweenTest, AYoyoSequencePlaysItsPiecesBackInReverseOrder) {
  int calls = 0;
  tweens.Sequence()
      .Append(x.To(10, 1.0))
      .AppendCallback([&] { ++calls; })
      .Append(y.To(10, 1.0))
      .SetLoops(2, LoopType::Yoyo);
  // The way back begins at 2.0 s, so 2.5 mirrors 1.5 and 3.5 mirrors 0.5. The callback at 1.0 is
  // crossed again at 3.0.
  t.Run(2.0, 0.25);
  EXPECT_EQ(calls, 1);
  t.Run(0.5, 0.25);
  EXPECT_EQ(x.v, 10);
  EXPECT_FLOAT_EQ(y.v, 5);
  t.Run(1.0, 0.25);
  EXPECT_FLOAT_EQ(x.v, 5);
  EXPECT_EQ(y.v, 0);
  EXPECT_EQ(calls, 2);  // crossed again on the way back
  t.Run(0.5, 0.25);
  EXPECT_EQ(x.v, 0);
}

// The target is the start plus 5, so 7. The second loop starts from 2 again and does not pile up:
// halfway it is 2 + 2.5.
TEST_F(TweenTest, ARelativeTweenMovesByItsAmountOnEveryLoop) {
  x.v = 2;
  tweens.To<float>(x.Get(), x.Set(), 5, 1.0).SetEase(Ease::Linear).SetRelative().SetLoops(2);
  t.Run(1.0, 0.25);
  EXPECT_EQ(x.v, 7);
  t.Run(0.5, 0.25);
  EXPECT_FLOAT_EQ(x.v, 4.5f);
  t.Run(0.5, 0.25);
  EXPECT_EQ(x.v, 7);
}

TEST_F(TweenTest, FromToStartsFromItsGivenValue) {
  // Must have no effect, since FromTo takes no getter; a start of 50 would give 40 after the step.
  x.v = 50;
  tweens.FromTo<float>(x.Set(), 0, 10, 1.0).SetEase(Ease::Linear);
  t.Step(0.25);
  EXPECT_FLOAT_EQ(x.v, 2.5f);
}

struct ControlCase {
  const char* name;
  std::function<void(Tween&)> act;
  float valueAfterAct;
  float valueAfterStep;  // a further 0.25 s
  int completes;
  int kills;
  // An active tween still exists and can be replayed; playing says that it also advances with
  // time.
  bool active;
  bool playing;
};

// Each action runs at 0.5 s, when the value is 5. A plain kill leaves the value where it is and
// skips OnComplete, while completing jumps to 10 and fires both callbacks. Rewind goes to the
// start and stays paused, whereas restart keeps playing.
TEST_F(TweenTest, KillCompleteRewindPauseAndRestart) {
  const ControlCase cases[] = {
      {"kill", [](Tween& tw) { tw.Kill(); }, 5, 5, 0, 1, false, false},
      {"kill completing", [](Tween& tw) { tw.Kill(true); }, 10, 10, 1, 1, false, false},
      {"complete", [](Tween& tw) { tw.Complete(); }, 10, 10, 1, 1, false, false},
      {"rewind", [](Tween& tw) { tw.Rewind(); }, 0, 0, 0, 0, true, false},
      {"pause", [](Tween& tw) { tw.Pause(); }, 5, 5, 0, 0, true, false},
      {"pause then play", [](Tween& tw) { tw.Pause(), tw.Play(); }, 5, 7.5f, 0, 0, true, true},
      {"restart", [](Tween& tw) { tw.Restart(); }, 0, 2.5f, 0, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value v;
    int completes = 0;
    int kills = 0;
    Tween tw = Linear(v, 10, 1.0).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    t.Run(0.5, 0.25);
    c.act(tw);
    EXPECT_FLOAT_EQ(v.v, c.valueAfterAct);
    t.Step(0.25);
    EXPECT_FLOAT_EQ(v.v, c.valueAfterStep);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, c.kills);
    EXPECT_EQ(tw.IsActive(), c.active);
    EXPECT_EQ(tw.IsPlaying(), c.playing);
    // Cases that leave the tween active need this, because its setter and callbacks refer to
    // locals that end with this pass.
    tw.Kill();
  }
}

TEST_F(TweenTest, CompleteKeepsInnerCallbacksSilentAndHonoursTheLoops) {
  int inner = 0;
  int completes = 0;
  Tween seq = tweens.Sequence()
                  .Append(x.To(10, 1.0))
                  .AppendCallback([&] { ++inner; })
                  .SetLoops(2, LoopType::Yoyo)
                  .OnComplete([&] { ++completes; });
  t.Step(0.25);
  seq.Complete();
  EXPECT_EQ(x.v, 0);  // an even yoyo ends where it began
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(seq.IsActive());

  // Many loops are skipped, not played through.
  Linear(y, 10, 0.01).SetLoops(100000, LoopType::Restart).Complete();
  EXPECT_EQ(y.v, 10);
}

TEST_F(TweenTest, ANonAutoKillTweenStaysForRewindAndReplay) {
  int completes = 0;
  Tween tw = Linear(x, 10, 0.5).SetAutoKill(false).OnComplete([&] { ++completes; });
  t.Run(1.0, 0.25);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_FALSE(tw.IsPlaying());
  tw.Play();  // a finished tween does not play on by itself
  EXPECT_FALSE(tw.IsPlaying());
  tw.Rewind();
  EXPECT_EQ(x.v, 0);
  tw.Restart();
  t.Run(0.5, 0.25);
  EXPECT_EQ(x.v, 10);
  // One for each run to the end; the rewind and the ignored Play add none.
  EXPECT_EQ(completes, 2);
}

// Two pieces drive x, the first from 1 and the last from 10. Restoring the starts in forward order
// would leave 10, so the first piece's start has to win.
TEST_F(TweenTest, RewindPutsBackTheStartOfEveryPieceOfASequence) {
  x.v = 1;
  y.v = 2;
  Tween seq = tweens.Sequence().Append(x.To(10, 0.5)).Append(y.To(10, 0.5)).Append(x.To(-5, 0.5));
  t.Run(1.25, 0.25);
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  EXPECT_EQ(y.v, 10);
  seq.Rewind();
  EXPECT_EQ(x.v, 1);
  EXPECT_EQ(y.v, 2);
}

TEST_F(TweenTest, AGuardedTweenEndsQuietlyWhenItsOwnerIsGone) {
  auto owner = std::make_unique<Lifetime>();
  int callbacks = 0;
  Tween tw = Linear(x, 10, 1.0)
                 .SetGuard(owner->Guard())
                 .OnComplete([&] { ++callbacks; })
                 .OnKill([&] { ++callbacks; })
                 .OnUpdate([&] { ++callbacks; });
  t.Step(0.25);
  const int sets = x.sets;
  // The first step has already counted an update, so the count starts again before the owner goes.
  callbacks = 0;
  owner.reset();
  t.Run(1.0);
  EXPECT_EQ(x.sets, sets);
  // Even OnKill stays silent, since the callbacks may refer to the owner that is gone.
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(TweenTest, TweensOfATargetAreKilledRewoundAndCountedTogether) {
  Value other;
  Linear(x, 10, 1.0).SetTarget(7);
  Linear(y, 10, 1.0).SetTarget(7);
  Tween kept = Linear(other, 10, 1.0).SetTarget(8);
  t.Run(0.5, 0.25);
  EXPECT_EQ(tweens.CountTarget(7), 2u);
  EXPECT_EQ(tweens.RewindTarget(7), 2u);
  EXPECT_EQ(x.v, 0);
  EXPECT_EQ(y.v, 0);
  // Still finds both, because rewinding leaves the tweens active.
  EXPECT_EQ(tweens.KillTarget(7), 2u);
  EXPECT_EQ(tweens.CountTarget(7), 0u);
  t.Step(0.25);
  EXPECT_EQ(x.v, 0);
  EXPECT_FLOAT_EQ(other.v, 7.5f);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(tweens.KillTarget(99), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringAStepStartsInTheNextStep) {
  // The new tween takes a fresh slot, or reuses a freed slot that the step has yet to reach.
  for (bool reuse : {false, true}) {
    SCOPED_TRACE(reuse ? "reused slot" : "fresh slot");
    Value first;
    Value second;
    Tween made;
    Linear(first, 10, 0.5).OnComplete([&] { made = Linear(second, 10, 1.0); });
    Tween placeholder = Linear(x, 1, 100);
    // Frees the slot behind the first tween, so the one made in OnComplete may land where the
    // running step has yet to pass. It must still wait for the next step.
    if (reuse) placeholder.Kill();
    t.Run(0.5, 0.25);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(second.sets, 0);
    t.Run(0.5, 0.25);
    EXPECT_FLOAT_EQ(second.v, 5);
    // The tweens write to Values local to this pass, so none may live on into the next.
    tweens.KillAll();
  }
}

TEST_F(TweenTest, KillingDuringAStepStopsTheTweenAtOnce) {
  Value z;
  Tween later;
  Tween self;
  // Captures later by reference, because that tween is made only afterwards. Being older, this one
  // updates first and kills the other before its turn.
  Tween first = Linear(x, 10, 1.0).OnUpdate([&] { later.Kill(); });
  later = Linear(y, 10, 1.0);
  self = Linear(z, 10, 1.0).OnUpdate([&] { self.Kill(); });
  t.Step(0.25);
  EXPECT_EQ(y.sets, 0);
  // OnUpdate comes after the setter, so the tween that kills itself has written once.
  EXPECT_EQ(z.sets, 1);
  t.Run(1.0);
  EXPECT_EQ(z.sets, 1);
  EXPECT_FALSE(later.IsActive());
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(x.v, 10);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  t.clock().SetTimeScale(0);
  Linear(x, 10, 1.0);
  Linear(y, 10, 1.0).SetUpdate(TimeKind::Unscaled);
  t.Step(0.25);
  t.Step(0.25);
  EXPECT_EQ(x.v, 0);
  EXPECT_FLOAT_EQ(y.v, 5);
}

TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusedItsSlot) {
  Tween old = Linear(x, 10, 1.0);
  old.Kill();
  Tween fresh = Linear(y, 10, 1.0);
  old.Pause();
  old.Kill();
  // Setters on a dead handle are ignored but can still be chained. Had they reached the new tween,
  // its duration would no longer be 1.0.
  old.SetLoops(5).SetDelay(3);
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(old.Duration(), 0);
  t.Run(0.5, 0.25);
  EXPECT_FLOAT_EQ(y.v, 5);
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_DOUBLE_EQ(fresh.Duration(), 1.0);
}

TEST_F(TweenTest, AThrowingSetterKillsOnlyItsTweenAndIsLogged) {
  Tween bad = tweens.To<float>(
      nullptr, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0);
  Tween good = Linear(x, 10, 1.0);
  t.Run(0.5, 0.25);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(x.v, 5);
  // Two steps give a single entry, so the tween is dropped at the first throw and not called
  // again.
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_THAT(t.errors[0], HasSubstr("setter broke"));
}

TEST_F(TweenTest, ATweenNestedInASequencePlaysWithItsOwnLoopsAndDelay) {
  Tween child = Linear(x, 10, 0.5).SetLoops(2, LoopType::Yoyo).SetDelay(0.25);
  Tween parent = tweens.Sequence().Append(child).Append(y.To(1, 0.25)).SetLoops(2);
  // Appending hands the child over to the parent, and its own handle goes inactive.
  EXPECT_FALSE(child.IsActive());
  // Without loops: the child's delay of 0.25 and two legs of 0.5, then 0.25 for y.
  EXPECT_DOUBLE_EQ(parent.Duration(false), 1.5);
  t.Step(0.2);  // still in the child's delay
  EXPECT_EQ(x.sets, 0);
  t.Run(0.55, 0.25);
  EXPECT_EQ(x.v, 10);
  t.Run(0.5, 0.25);
  EXPECT_EQ(x.v, 0);
  t.Step(0.25);
  EXPECT_EQ(y.v, 1);
  t.Run(0.75, 0.25);  // second parent loop: past the child's delay and half its first leg
  EXPECT_FLOAT_EQ(x.v, 10);
  EXPECT_TRUE(parent.IsActive());
}

TEST_F(TweenTest, KillingFromASetterStopsTheRestOfTheTweenInThatStep) {
  for (bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "nested" : "flat");
    Value a;
    Value b;
    Tween outer;
    auto killer = [&](float v) {
      a.v = v;
      // Runs inside the setter, while the tween being killed is in the middle of its own update.
      if (v >= 5) outer.Kill();
    };
    // The piece has no getter, so From(0) supplies the start value.
    Tween inner = tweens.Sequence()
                      .Append(PropertyTweener<float>(nullptr, killer, 10, 1.0).From(0).SetEase(Ease::Linear))
                      .Join(b.To(10, 1.0));
    // In the nested case the kill goes to the parent and has to stop the inner pieces as well.
    outer = nested ? tweens.Sequence().Append(inner) : inner;
    t.Step(0.25);
    EXPECT_EQ(b.sets, 1);
    t.Step(0.25);  // a reaches 5 and kills the tween before b is set
    EXPECT_EQ(b.sets, 1);
    EXPECT_FALSE(outer.IsActive());
  }
}

TEST_F(TweenTest, ASequenceEaseShapesItsWholeTimeAndAToEaseShapesItsValue) {
  tweens.Sequence().Append(x.To(10, 1.0)).SetEase(Ease::InQuad);
  float peak = 0;
  tweens.To<float>(y.Get(), y.Set(), 10, 1.0).SetEase(Ease::OutBack).OnUpdate([&] { peak = std::max(peak, y.v); });
  t.Run(0.5, 0.25);
  // The ease bends the sequence's clock: half time becomes 0.5^2 = 0.25 s of the inner linear
  // piece. On the To tween below, the ease may carry the value past its target, to a peak of about
  // 11.
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  t.Run(0.5, 0.05);
  EXPECT_GT(peak, 10.5f);
  EXPECT_EQ(y.v, 10);
}

TEST_F(TweenTest, AFlashFadeBlinksAndEndsOnItsStartForAnEvenCount) {
  float peak = 0;
  int rises = 0;
  float last = 0;
  // Six flashes in 0.6 s take 0.1 s each; the first, third and fifth rise. Period 1 weakens them
  // as time goes on, so the highest peak is the first, at 5/6.
  tweens.To<float>(x.Get(), x.Set(), 1.0f, 0.6).SetEase(Ease::Flash, 6, 1).OnUpdate([&] {
    if (x.v > last) ++rises;
    last = x.v;
    peak = std::max(peak, x.v);
  });
  t.Run(0.6, 0.01);
  EXPECT_EQ(x.v, 0);
  EXPECT_NEAR(peak, 5.0f / 6, 0.02);
  EXPECT_GE(rises, 3 * 8);  // three rising flashes of ~10 frames each
}

TEST_F(TweenTest, VectorAndColourValuesMoveComponentByComponent) {
  Vec2 p{0, 10};
  Vec3 s{1, 1, 1};
  Color c{0, 0, 0, 1};
  tweens.To<Vec2>([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{10, 0}, 1.0).SetEase(Ease::Linear);
  tweens.To<Vec3>([&] { return s; }, [&](Vec3 v) { s = v; }, Vec3{3, 2, 1}, 1.0).SetEase(Ease::Linear);
  tweens.FromTo<Color>([&](Color v) { c = v; }, Color{1, 0, 0, 0}, Color{0, 1, 0.5f, 1}, 1.0).SetEase(Ease::Linear);
  t.Run(0.5, 0.25);
  // Halfway between these numbers the results are exact in binary, so plain equality works.
  EXPECT_EQ(p, (Vec2{5, 5}));
  EXPECT_EQ(s, (Vec3{2, 1.5f, 1}));
  EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.25f, 0.5f}));
}

TEST_F(TweenTest, ARoutineCanWaitForATween) {
  auto& scheduler = t.runtime().Get<Scheduler>();
  Tween tw = Linear(x, 10, 0.5);
  float seen = -1;
  // The routine takes its state as parameters, which live in the coroutine frame. Captures would
  // be lost, because the lambda object is gone at the end of this statement while the routine is
  // still waiting.
  TaskHandle h = scheduler.Start([](Tween tw, Value& x, float& seen) -> Routine {
    co_await WaitForTween(tw);
    seen = x.v;
  }(tw, x, seen));
  // Stops at 0.4 s of 0.5, so the routine must still be waiting.
  t.Run(0.4, 0.1);
  EXPECT_EQ(seen, -1);
  t.Run(0.2, 0.1);
  EXPECT_EQ(seen, 10);
}

TEST_F(TweenTest, NothingRunsOnceTheManagerIsGoneAndHandlesStayInert) {
  Tween survivor;
  Value v;
  {
    // This runtime and its manager end with the block, while the handle made from them lives on.
    test::TestRuntime other;
    auto& m = other.runtime().Get<TweenManager>();
    survivor = m.To<float>(v.Get(), v.Set(), 1.0f, 1.0);
    other.Step(0.5);
  }
  EXPECT_FALSE(survivor.IsActive());
  // Calls on the leftover handle must do nothing, as the manager it came from no longer exists.
  survivor.Kill();
  survivor.Complete();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace glorvin
