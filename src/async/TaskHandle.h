#pragma once
// The handle of a delayed call or a routine on the Scheduler. Destroying it cancels the task;
// `Detach()` lets the task run on by itself. Safe to use after the task ended or the scheduler
// went away.

#include <memory>

namespace glorvin {

namespace detail {
struct SchedulerTask;
}

class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<detail::SchedulerTask> task) : task_(std::move(task)) {}
  TaskHandle(TaskHandle&&) noexcept = default;
  TaskHandle& operator=(TaskHandle&& other) noexcept;
  TaskHandle(const TaskHandle&) = delete;
  TaskHandle& operator=(const TaskHandle&) = delete;
  ~TaskHandle() { Cancel(); }

  // Ends the task; a routine's frame is destroyed without running further.
  void Cancel();
  void Detach() { task_.reset(); }
  // Scheduled and neither finished nor cancelled.
  bool IsActive() const;

 private:
  std::weak_ptr<detail::SchedulerTask> task_;
};

}  // namespace glorvin
