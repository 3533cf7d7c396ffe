/*
 * Keeps the guide steps by id and lets one run at a time. An event or a finished parent leads to
 * Trigger, which claims currentGuide, and End gives it back.
 */
#include "games/guide/GuideManager.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Runtime.h"
#include "core/EventCenter.h"

namespace glorvin {

GuideManager::GuideManager(Runtime& runtime) : log_(runtime.Get<Log>()) {}

GuideManager& GuideManager::Instance() { return Runtime::Current().Get<GuideManager>(); }

void GuideManager::Register(GuideInfo info) {
  const int32_t id = info.taskId;
  const bool topLevel = info.parentTaskId == 0;
  taskDict[id] = std::move(info);
  // Dropped first, so a step registered again as a sub-step no longer answers the event.
  listening_.erase(id);
  if (!topLevel) return;
  try {
    listening_[id] = EventCenter::StartListening<>(id, this, std::function<void()>([this, id] { Trigger(id); }));
  } catch (const std::exception& e) {
    log_.Error("Guide step " + std::to_string(id) + " cannot listen for its event: " + e.what());
  }
}

bool GuideManager::Trigger(int32_t taskId) {
  auto it = taskDict.find(taskId);
  if (it == taskDict.end() || it->second.done || IsRunning()) return false;
  // Claimed before the start action runs, so an event raised inside it cannot begin a second step;
  // a failed start gives it back.
  currentGuide = taskId;
  if (!it->second.startAction || !it->second.startAction()) {
    currentGuide.reset();
    return false;
  }
  return true;
}

void GuideManager::End(int32_t taskId) {
  auto it = taskDict.find(taskId);
  if (it == taskDict.end()) return;
  // Released before the sub-steps are tried, because Trigger refuses while a step is current.
  if (currentGuide == taskId) currentGuide.reset();
  it->second.done = true;
  listening_.erase(taskId);
  if (it->second.completeAction) it->second.completeAction();
  // Ids are collected first, as starting a step runs outside code that could change taskDict
  // during the loop.
  std::vector<int32_t> children;
  for (const auto& [id, task] : taskDict) {
    if (task.parentTaskId == taskId && !task.done) children.push_back(id);
  }
  // Tried in ascending id order until one begins: if 5 declines, 6 gets its turn.
  for (int32_t id : children) {
    if (Trigger(id)) break;
  }
}

}  // namespace glorvin
