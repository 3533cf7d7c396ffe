/*
 * Advances scaled and unscaled time once per frame from a monotonic reading, and reads the
 * system's clocks.
 */
#include "base/Clock.h"

#include <chrono>
#include <ctime>

namespace glorvin {

void Clock::BeginFrame() {
  const double now = MonotonicSeconds();
  // The first frame has no predecessor, so its step is 0.
  if (!started_) {
    started_ = true;
    lastMonotonic_ = now;
  }
  double step = now - lastMonotonic_;
  lastMonotonic_ = now;
  if (step < 0) step = 0;
  // Time beyond the cap is dropped, not caught up later, because lastMonotonic_ already holds the
  // true reading. The cap applies before timeScale_.
  if (step > kMaxDeltaTime) step = kMaxDeltaTime;
  unscaledDeltaTime_ = step;
  deltaTime_ = step * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
}

int64_t SystemClock::UtcMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::LocalOffsetSeconds() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

double SystemClock::MonotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace glorvin
