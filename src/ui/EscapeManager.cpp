#include "ui/EscapeManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/EventSystem.h"

namespace glorvin {

EscapeManager::EscapeManager(Runtime& runtime) : events_(runtime.Get<EventSystem>()), log_(runtime.Get<Log>()) {
  stage_ = runtime.OnFrame(FrameStage::BackKey, [this] { Check(); });
}

EscapeManager& EscapeManager::Instance() { return Runtime::Current().Get<EscapeManager>(); }

uint64_t EscapeManager::AddEscape(std::function<void()> action) {
  EscapeManager& self = Instance();
  self.actions.push_back({++self.lastId_, std::move(action)});
  return self.lastId_;
}

void EscapeManager::RemoveEscape() {
  EscapeManager& self = Instance();
  if (self.actions.empty()) {
    self.log_.Debug("RemoveEscape on an empty back-key stack");
    return;
  }
  self.actions.pop_back();
}

bool EscapeManager::Remove(uint64_t id) {
  const auto it = std::find_if(actions.begin(), actions.end(), [id](const Entry& e) { return e.id == id; });
  if (it == actions.end()) return false;
  actions.erase(it);
  return true;
}

bool EscapeManager::Holds(uint64_t id) const {
  return std::any_of(actions.begin(), actions.end(), [id](const Entry& e) { return e.id == id; });
}

void EscapeManager::Check() {
  if (!events_.BackKeyDown() || actions.empty()) return;
  // The action usually removes itself: run a copy.
  const std::function<void()> top = actions.back().action;
  if (top) top();
}

}  // namespace glorvin
