#include "async/TaskHandle.h"

#include "async/SchedulerTask.h"

namespace glorvin {

TaskHandle& TaskHandle::operator=(TaskHandle&& other) noexcept {
  if (this != &other) {
    Cancel();
    task_ = std::move(other.task_);
    other.task_.reset();
  }
  return *this;
}

void TaskHandle::Cancel() {
  // Taken out first: ending a routine destroys its frame, which may hold this very handle.
  auto weak = std::move(task_);
  task_.reset();
  if (auto task = weak.lock()) task->End();
}

bool TaskHandle::IsActive() const {
  auto task = task_.lock();
  return task && !task->done;
}

}  // namespace glorvin
