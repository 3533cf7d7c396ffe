#include "core/Timer.h"

#include <cstdint>

#include "core/TimerManager.h"

namespace glorvin {

TimerHandle Timer::Create(float duration, int32_t repeat, Action action, Action endAction, bool unscale) {
  auto timer = std::make_shared<Timer>();
  timer->duration = duration;
  timer->repeat = repeat;
  timer->updateAction = std::move(action);
  timer->endAction = std::move(endAction);
  timer->unscale = unscale;
  TimerManager::Instance().AddTimer(timer);
  return TimerHandle(std::move(timer));
}

void Timer::Start() {
  if (isRuning) return;
  isRuning = true;
  deltaTime = 0;
  repeatCount = 0;
  if (updateAction) updateAction();
}

void Timer::Reset(float newDuration, int32_t newRepeat, Action action, bool newUnscale) {
  isRuning = false;
  duration = newDuration;
  repeat = newRepeat;
  updateAction = std::move(action);
  unscale = newUnscale;
}

void Timer::Destroy() {
  isRuning = false;
  if (destroyed_) return;
  destroyed_ = true;
  if (manager_) manager_->RemoveTimer(this);
}

void Timer::Run(float frameTime, float unscaledFrameTime) {
  deltaTime += unscale ? frameTime : unscaledFrameTime;
  if (deltaTime < duration) return;
  ++repeatCount;
  if (repeat >= 0 && repeatCount > repeat) {
    if (endAction) endAction();
    isRuning = false;
    return;
  }
  if (updateAction) updateAction();
  deltaTime -= duration;
}

int32_t Timer::SecondsLeft(int64_t nowMs, int64_t deadlineMs) {
  if (deadlineMs <= nowMs) return 0;
  const int64_t seconds = (deadlineMs - nowMs + 999) / 1000;
  return seconds > INT32_MAX ? INT32_MAX : static_cast<int32_t>(seconds);
}

void TimerHandle::Reset() {
  if (timer_) {
    auto timer = std::move(timer_);
    timer->Destroy();
  }
}

}  // namespace glorvin
