#pragma once
// A countdown driven by the frame clock: one call of the update action per period of
// `duration` seconds (at most one period per frame, surplus time carries over), then the end
// action once `repeat` periods have passed. Time spent in the background is made up on return
// (TimerManager). Timers are created through Timer::Create and owned by TimerManager until
// Destroy; the returned handle destroys the timer when it goes out of scope.

#include <cstdint>
#include <functional>
#include <memory>

namespace glorvin {

class TimerManager;
class TimerHandle;

class Timer {
 public:
  using Action = std::function<void()>;

  // Registers the timer with the current runtime's TimerManager; it is not running yet.
  static TimerHandle Create(float duration, int32_t repeat, Action action, Action endAction = nullptr,
                            bool unscale = true);

  void Start();
  void Stop() { isRuning = false; }
  void Pause() { isRuning = false; }
  void Resume() { isRuning = true; }
  void Reset(float duration, int32_t repeat, Action action, bool unscale);
  void Jump(int32_t step) { repeatCount += step; }
  // Skips periods so that at most `left` are still to come: a countdown kept against a wall-clock
  // deadline catches up when the wall clock has run ahead of the frame time.
  void CatchUp(int32_t left) {
    if (RepeatCount() > left) repeatCount = repeat - (left < 0 ? 0 : left);
  }
  // Whole seconds from `nowMs` to `deadlineMs`, a second begun counting as one; 0 once past.
  static int32_t SecondsLeft(int64_t nowMs, int64_t deadlineMs);
  void Destroy();

  // One frame's advance; called by TimerManager only.
  void Run(float deltaTime, float unscaledDeltaTime);

  // Periods still to come: what countdown screens show as remaining seconds.
  int32_t RepeatCount() const { return repeat - repeatCount; }
  bool IsRuning() const { return isRuning; }

  bool isRuning = false;
  Action updateAction;
  Action endAction;
  float duration = 1;
  int32_t repeatCount = 0;
  int32_t repeat = 0;
  float deltaTime = 0;
  // Set: the scaled frame time drives the timer; clear: the unscaled one.
  bool unscale = true;

 private:
  friend class TimerManager;
  TimerManager* manager_ = nullptr;
  bool destroyed_ = false;
};

// Owns the caller's claim on a timer: destroying the handle destroys the timer.
class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<Timer> timer) : timer_(std::move(timer)) {}
  TimerHandle(TimerHandle&&) noexcept = default;
  TimerHandle& operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      timer_ = std::move(other.timer_);
    }
    return *this;
  }
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle() { Reset(); }

  Timer* operator->() const { return timer_.get(); }
  Timer& operator*() const { return *timer_; }
  Timer* get() const { return timer_.get(); }
  explicit operator bool() const { return timer_ != nullptr; }
  // Destroys the timer now.
  void Reset();

 private:
  std::shared_ptr<Timer> timer_;
};

}  // namespace glorvin
