#include "ui/EscapeManager.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/EventSystem.h"

namespace glorvin {

EscapeManager::EscapeManager(Runtime& runtime) : events_(runtime.Get<EventSystem>()), log_(runtime.Get<Log>()) {
  stage_ = runtime.OnFrame(FrameStage::BackKey, [this] { Check(); });
}

EscapeManager& EscapeManager::Instance() { return Runtime::Current().Get<EscapeManager>(); }

void EscapeManager::AddEscape(std::function<void()> action) { Instance().actions.push_back(std::move(action)); }

void EscapeManager::RemoveEscape() {
  EscapeManager& self = Instance();
  if (self.actions.empty()) {
    self.log_.Debug("RemoveEscape on an empty back-key stack");
    return;
  }
  self.actions.pop_back();
}

void EscapeManager::Check() {
  if (!events_.BackKeyDown() || actions.empty()) return;
  // The action usually pops itself: run a copy.
  const std::function<void()> top = actions.back();
  if (top) top();
}

}  // namespace glorvin
