// When the frame loop rests: what keeps the game at its full rate, and that input at rest is
// handled in the very next frame.

#include "FramePace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "FrameLoop.h"
#include "anim/TweenManager.h"
#include "platform/InputQueue.h"
#include "support/FakeHttpClient.h"
#include "support/TestRuntime.h"

namespace glorvin::test {
namespace {

// Frames 0.1 s apart from `from` to `to` (seconds); whether the pace rests after the last.
bool RestsAfter(TestRuntime& rt, FramePace& pace, double from, double to) {
  for (double now = from; now < to + 1e-9; now += 0.1) {
    rt.Step(0.1);
    pace.AfterFrame(now);
  }
  return pace.Resting();
}

Tween Move(Runtime& runtime, float& value, double seconds) {
  return runtime.Get<TweenManager>().To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                                               seconds);
}

TEST(FramePaceTest, OnlyAmbientLoopsAndQuietLetTheGameRest) {
  struct Case {
    const char* name;
    std::function<void(Runtime&, float&)> arrange;
    bool rests;
  };
  const Case cases[] = {
      {"nothing moves", [](Runtime&, float&) {}, true},
      {"an ambient loop", [](Runtime& r, float& v) { Move(r, v, 0.5).SetLoops(-1).SetAmbient(); }, true},
      {"a paused tween", [](Runtime& r, float& v) { Move(r, v, 5).Pause(); }, true},
      {"a tween", [](Runtime& r, float& v) { Move(r, v, 5); }, false},
      {"a tween waiting out its delay", [](Runtime& r, float& v) { Move(r, v, 1).SetDelay(5); }, false},
      {"a pointer held down",
       [](Runtime& r, float&) {
         r.Get<InputQueue>().PushScreenPointer(InputQueue::PointerAction::Down, 1, {10, 10});
       },
       false},
      {"a request out",
       [](Runtime& r, float&) {
         auto& http = r.Install<HttpClient>(std::make_unique<FakeHttpClient>());
         http.SetResponder([](const HttpRequest&) { return std::nullopt; });
         http.Send(HttpRequest{.url = "http://example.invalid/"}, [](HttpResponse) {});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime rt;
    float value = 0;
    c.arrange(rt.runtime(), value);
    FramePace pace(rt.runtime(), {.restingFramesPerSecond = 15, .restAfterSeconds = 1});
    EXPECT_FALSE(RestsAfter(rt, pace, 0, 0.5));
    EXPECT_EQ(RestsAfter(rt, pace, 0.6, 1.5), c.rests);
    EXPECT_DOUBLE_EQ(pace.Period(30), c.rests ? 1.0 / 15 : 1.0 / 30);
  }
}

TEST(FramePaceTest, InputEndsARestAtOnceAndTheRestComesBackAfterAQuietSecond) {
  TestRuntime rt;
  FramePace pace(rt.runtime(), {.restingFramesPerSecond = 15, .restAfterSeconds = 1});
  ASSERT_TRUE(RestsAfter(rt, pace, 0, 1.5));
  InputQueue& input = rt.runtime().Get<InputQueue>();
  input.PushScreenPointer(InputQueue::PointerAction::Down, 1, {10, 10});
  input.PushScreenPointer(InputQueue::PointerAction::Up, 1, {10, 10});
  EXPECT_FALSE(RestsAfter(rt, pace, 1.6, 1.6));
  EXPECT_FALSE(RestsAfter(rt, pace, 1.7, 2.5));
  EXPECT_TRUE(RestsAfter(rt, pace, 2.6, 2.6));
  // A rest rate above the full rate never speeds the game up.
  EXPECT_DOUBLE_EQ(FramePace(rt.runtime(), {.restingFramesPerSecond = 60}).Period(30), 1.0 / 30);
}

// The loop at rest waits on the host's events with the whole rest period; an event ends the wait
// and the next frame takes it. A rest of 20 s per frame would far outlast the test otherwise.
TEST(FramePaceTest, AClickAtRestIsHandledInTheNextFrame) {
  TestRuntime rt;
  Runtime& runtime = rt.runtime();
  InputQueue& input = runtime.Get<InputQueue>();
  std::vector<double> waits;
  input.waitForEvent = [&](double seconds) {
    waits.push_back(seconds);
    input.PushScreenPointer(InputQueue::PointerAction::Down, 1, {10, 10});
    input.PushScreenPointer(InputQueue::PointerAction::Up, 1, {10, 10});
    return true;
  };
  std::vector<size_t> collected;
  Connection taker = runtime.OnFrame(FrameStage::PlatformEvents, [&] { collected.push_back(input.Collect().size()); });
  FrameLoopOptions options;
  options.maxFrames = 4;
  options.pace = {.restingFramesPerSecond = 0.05, .restAfterSeconds = 0};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunFrameLoop(runtime, options), 4u);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
  ASSERT_EQ(waits.size(), 3u);
  for (const double w : waits) EXPECT_GT(w, 10.0);
  EXPECT_EQ(collected, (std::vector<size_t>{0, 2, 2, 2}));
}

}  // namespace
}  // namespace glorvin::test
