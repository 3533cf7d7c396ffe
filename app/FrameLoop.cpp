#include "FrameLoop.h"

#include <chrono>
#include <thread>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "platform/Application.h"
#include "platform/HttpClient.h"

namespace glorvin {

uint64_t RunFrameLoop(Runtime& runtime, const FrameLoopOptions& options) {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  uint64_t frames = 0;
  while (!runtime.QuitRequested() && (options.maxFrames == 0 || frames < options.maxFrames)) {
    // The game may change its frame-rate cap while it runs.
    const Application* app = runtime.Find<Application>();
    const double fps = app && app->targetFrameRate > 0 ? app->targetFrameRate : options.framesPerSecond;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (options.manualClock) {
      if (frames > 0) options.manualClock->Advance(1.0 / fps);
    } else {
      // While requests are out, the wait for the next frame answers them.
      if (HttpClient* http = runtime.Find<HttpClient>()) AnswerUntilIdle(*http, next);
      std::this_thread::sleep_until(next);
      next += period;
      // After a stall, start counting afresh rather than running a burst of catch-up frames.
      if (clock::now() > next + period) next = clock::now() + period;
    }
    runtime.Frame();
    ++frames;
  }
  return frames;
}

}  // namespace glorvin
