#include "FrameLoop.h"

#include <chrono>
#include <thread>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/InputQueue.h"

namespace glorvin {

namespace {

using SteadyClock = std::chrono::steady_clock;

double Seconds(SteadyClock::time_point at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); }

// Sleeps until `next`; at rest the host's events cut the wait short (`next` becomes now).
void WaitFor(SteadyClock::time_point& next, const FramePace& pace, InputQueue* input) {
  if (pace.Resting() && input && input->waitForEvent) {
    const double left = std::chrono::duration<double>(next - SteadyClock::now()).count();
    if (left > 0 && input->waitForEvent(left)) next = SteadyClock::now();
  }
  std::this_thread::sleep_until(next);
}

}  // namespace

uint64_t RunFrameLoop(Runtime& runtime, const FrameLoopOptions& options) {
  auto next = SteadyClock::now();
  FramePace pace(runtime, options.pace);
  uint64_t frames = 0;
  while (!runtime.QuitRequested() && (options.maxFrames == 0 || frames < options.maxFrames)) {
    // The game may change its frame-rate cap while it runs.
    const Application* app = runtime.Find<Application>();
    const double fps = app && app->targetFrameRate > 0 ? app->targetFrameRate : options.framesPerSecond;
    if (options.manualClock) {
      if (frames > 0) options.manualClock->Advance(1.0 / fps);
    } else {
      // While requests are out, the wait for the next frame answers them.
      if (HttpClient* http = runtime.Find<HttpClient>()) AnswerUntilIdle(*http, next);
      WaitFor(next, pace, runtime.Find<InputQueue>());
    }
    runtime.Frame();
    ++frames;
    if (!options.manualClock) {
      const auto now = SteadyClock::now();
      pace.AfterFrame(Seconds(now));
      const auto period =
          std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(pace.Period(fps)));
      next += period;
      // After a stall, start counting afresh rather than running a burst of catch-up frames.
      if (now > next + period) next = now + period;
    }
  }
  return frames;
}

}  // namespace glorvin
