#pragma once
// The only source of time in the game. Wall time (UTC and local) answers "what time is it";
// the frame steps answer "how long was the last frame". Tests and `--manual-clock` runs use
// ManualClock, which moves only when told to.

#include <atomic>
#include <cstdint>

namespace glorvin {

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since 1970-01-01 00:00 UTC, the fraction cut off.
  virtual int64_t UtcMilliseconds() const = 0;
  // Local wall time minus UTC at the current moment, in seconds.
  virtual int32_t LocalOffsetSeconds() const = 0;
  // Local wall-clock milliseconds counted from 1970-01-01 00:00 without time-zone conversion.
  int64_t LocalMilliseconds() const { return UtcMilliseconds() + int64_t{LocalOffsetSeconds()} * 1000; }

  // Called once at the start of every frame.
  void BeginFrame();

  double DeltaTime() const { return deltaTime_; }                  // scaled frame time
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // real frame time
  double FixedDeltaTime() const { return fixedDeltaTime_; }
  double Time() const { return time_; }                  // scaled seconds since the first frame
  double UnscaledTime() const { return unscaledTime_; }  // real seconds since the first frame
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(double step) { fixedDeltaTime_ = step; }

  // A frame never counts longer than this (a stall or a debugger break is not game time).
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

 protected:
  // Seconds on a clock that never jumps; only differences are used.
  virtual double MonotonicSeconds() const = 0;

 private:
  bool started_ = false;
  double lastMonotonic_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedDeltaTime_ = 0.02;
  double time_ = 0;
  double unscaledTime_ = 0;
  double timeScale_ = 1;
};

class SystemClock final : public Clock {
 public:
  int64_t UtcMilliseconds() const override;
  int32_t LocalOffsetSeconds() const override;

 protected:
  double MonotonicSeconds() const override;
};

// Moved on the main thread; its wall time may be read from any thread (the embedded server's
// handlers read the game's clock).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t utcMilliseconds = 1'700'000'000'000, int32_t localOffsetSeconds = 0)
      : utcMs_(utcMilliseconds), offset_(localOffsetSeconds) {}

  int64_t UtcMilliseconds() const override { return utcMs_.load(std::memory_order_relaxed); }
  int32_t LocalOffsetSeconds() const override { return offset_; }

  // Moves wall time and frame time on together.
  void Advance(double seconds) {
    monotonic_ += seconds;
    utcMs_.fetch_add(static_cast<int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5)), std::memory_order_relaxed);
  }
  // Moves only the wall clock (a changed device clock, a day boundary in a test).
  void SetUtcMilliseconds(int64_t ms) { utcMs_.store(ms, std::memory_order_relaxed); }
  void SetLocalOffsetSeconds(int32_t seconds) { offset_ = seconds; }

 protected:
  double MonotonicSeconds() const override { return monotonic_; }

 private:
  std::atomic<int64_t> utcMs_;
  int32_t offset_;
  double monotonic_ = 0;
};

}  // namespace glorvin
