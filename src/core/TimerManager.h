#pragma once
// Advances every running timer once per frame (FrameStage::Timers) and makes up for the time
// the app spent in the background: on return, every running timer skips the whole seconds away.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Signal.h"
#include "core/Timer.h"

namespace glorvin {

class Runtime;

class TimerManager {
 public:
  explicit TimerManager(Runtime& runtime);
  ~TimerManager();
  static TimerManager& Instance();

  void AddTimer(std::shared_ptr<Timer> timer);
  void RemoveTimer(Timer* timer);
  // The per-frame pass.
  void Update(float deltaTime, float unscaledDeltaTime);
  void OnBackground();
  void OnReturn();

  const std::vector<std::shared_ptr<Timer>>& timers() const { return timers_; }
  int64_t lastSecond = 0;

 private:
  Runtime& runtime_;
  std::vector<std::shared_ptr<Timer>> timers_;
  Connection frame_;
  Connection background_;
  Connection return_;
};

}  // namespace glorvin
