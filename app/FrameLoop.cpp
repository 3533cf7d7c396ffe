#include "FrameLoop.h"

#include <chrono>
#include <thread>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Runtime.h"

namespace glorvin {

namespace {

// While requests are out, the wait for the next frame polls the HTTP client, so a chain of
// requests (start-up's stages) is not held back a frame per answer. The callbacks run on this
// thread, between frames, as the Http stage would run them.
void ServeNetworkUntil(Runtime& runtime, std::chrono::steady_clock::time_point until) {
  constexpr auto SLICE = std::chrono::microseconds(250);
  HttpClient* http = runtime.Find<HttpClient>();
  while (http && http->InFlight() > 0 && std::chrono::steady_clock::now() + SLICE < until) {
    http->Poll();
    std::this_thread::sleep_for(SLICE);
  }
  std::this_thread::sleep_until(until);
}

}  // namespace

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
      ServeNetworkUntil(runtime, next);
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
