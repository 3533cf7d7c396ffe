#pragma once
// The steps of the main screen's guide hints, one at a time. A top-level step (parentTaskId 0)
// listens on the event bus under its own id and begins when that event is raised, unless it is
// done or another step is the current one; a sub-step begins when its parent ends. A step that
// began is the current one until it ends, and a step that ended is done for good.

#include <cstdint>
#include <map>
#include <optional>

#include "base/Signal.h"
#include "games/guide/GuideInfo.h"

namespace glorvin {

class Log;
class Runtime;

class GuideManager {
 public:
  explicit GuideManager(Runtime& runtime);
  static GuideManager& Instance();

  std::map<int32_t, GuideInfo> taskDict;
  std::optional<int32_t> currentGuide;

  bool IsRunning() const { return currentGuide.has_value(); }
  // Adds (or replaces) the step of `info.taskId`.
  void Register(GuideInfo info);
  // Begins the step when it can begin; true when it did.
  bool Trigger(int32_t taskId);
  // The current step has ended: done, its complete action, then its sub-steps.
  void End(int32_t taskId);

 private:
  Log& log_;
  std::map<int32_t, Connection> listening_;
};

}  // namespace glorvin
