#include "core/TimerManager.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/Util.h"
#include "platform/AppEvents.h"

namespace glorvin {

TimerManager::TimerManager(Runtime& runtime) : runtime_(runtime) {
  frame_ = runtime.OnFrame(FrameStage::Timers, [this] {
    const Clock& clock = runtime_.Get<Clock>();
    Update(static_cast<float>(clock.DeltaTime()), static_cast<float>(clock.UnscaledDeltaTime()));
  });
  AppEvents& app = runtime.Get<AppEvents>();
  background_ = app.onBackground.Connect([this] { OnBackground(); });
  return_ = app.onReturn.Connect([this] { OnReturn(); });
}

TimerManager::~TimerManager() {
  for (auto& t : timers_) t->manager_ = nullptr;
}

TimerManager& TimerManager::Instance() { return Runtime::Current().Get<TimerManager>(); }

void TimerManager::AddTimer(std::shared_ptr<Timer> timer) {
  if (std::find(timers_.begin(), timers_.end(), timer) != timers_.end()) return;
  timer->manager_ = this;
  timers_.push_back(std::move(timer));
}

void TimerManager::RemoveTimer(Timer* timer) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [timer](const auto& t) { return t.get() == timer; });
  if (it == timers_.end()) return;
  (*it)->manager_ = nullptr;
  timers_.erase(it);
}

void TimerManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (timers_.empty()) return;
  // By index, re-reading the length: a timer registered during the pass runs in the same pass.
  for (size_t i = 0; i < timers_.size(); ++i) {
    std::shared_ptr<Timer> timer = timers_[i];
    if (timer->isRuning) timer->Run(deltaTime, unscaledDeltaTime);
  }
}

void TimerManager::OnBackground() { lastSecond = Util::GetTime(); }

void TimerManager::OnReturn() {
  // A return without a preceding move to the background makes up nothing.
  if (lastSecond == 0) return;
  lastSecond = Util::GetTime() - lastSecond;
  const int64_t away = lastSecond;
  lastSecond = 0;
  if (away <= 0) return;
  const auto seconds = static_cast<int32_t>(away / 1000);
  for (auto& timer : timers_) {
    if (timer->isRuning) timer->repeatCount += seconds;
  }
}

}  // namespace glorvin
