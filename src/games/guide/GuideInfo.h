#pragma once
// One step of the main screen's guide hints, as the guide manager keeps it.

#include <cstdint>
#include <functional>

namespace glorvin {

struct GuideInfo {
  int32_t parentTaskId = 0;  // 0: a top-level step, begun by the event bus under its own id
  int32_t taskId = 0;
  bool done = false;
  // Begins the step: false when it cannot begin now (it is tried again at its next trigger).
  std::function<bool()> startAction;
  std::function<void()> completeAction;
};

}  // namespace glorvin
