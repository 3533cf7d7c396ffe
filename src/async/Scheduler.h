#pragma once
// The scheduler runs delayed calls and resumable routines from the Scheduler stage of the frame.
//
// Rules it keeps:
//  - Work scheduled during a step runs no earlier than the next step: a delay of 0 made inside a
//    step runs in the following one, one made between frames (or from an earlier stage of the
//    frame) runs in the coming step. A completion token wakes its routine in the step after it.
//  - A routine advances at most one step per frame: its first part runs in the step after Start,
//    and each wait resumes it in a later step.
//  - Seconds are read from the frame clock (scaled or unscaled); a wait of s seconds that began at
//    clock time T resumes in the first step whose clock time is T + s or later.
//  - Every scheduling call returns a TaskHandle whose destruction cancels. A guard (a weak pointer
//    to the owner, e.g. `Lifetime::Guard()`) ends the task quietly once the owner is gone.
//  - Nothing thrown by a call or a routine leaves the step: it goes to the error log.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "async/Routine.h"
#include "async/SchedulerTask.h"
#include "async/TaskHandle.h"
#include "base/Signal.h"
#include "base/TimeKind.h"

namespace glorvin {

class Clock;
class Log;
class Runtime;

class Scheduler {
 public:
  explicit Scheduler(Runtime& runtime);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `fn` once `seconds` of the given time have passed (at the earliest in the next step).
  [[nodiscard]] TaskHandle Delay(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Scaled,
                                 std::weak_ptr<const void> guard = {});
  // Runs `fn` in the next scheduler step.
  [[nodiscard]] TaskHandle CallNextFrame(std::function<void()> fn, std::weak_ptr<const void> guard = {});
  // Starts a routine; its first part runs in the next step.
  [[nodiscard]] TaskHandle Start(Routine routine, std::weak_ptr<const void> guard = {});

  // One step: the frame's Scheduler stage calls it.
  void Step();

  // Tasks neither finished nor cancelled.
  size_t PendingCount() const;

  // For the awaitables: the current step's number and the clock's reading.
  uint64_t StepStamp() const { return step_; }
  double Now(TimeKind kind) const;

 private:
  TaskHandle Add(std::shared_ptr<detail::SchedulerTask> task, std::weak_ptr<const void> guard);
  bool Ready(detail::SchedulerTask& task);
  void Run(detail::SchedulerTask& task);

  Clock& clock_;
  Log& log_;
  std::vector<std::shared_ptr<detail::SchedulerTask>> tasks_;
  uint64_t step_ = 0;
  bool inStep_ = false;
  bool closing_ = false;
  Connection frame_;
};

}  // namespace glorvin
