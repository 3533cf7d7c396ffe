/*
 * Suspends a routine by writing its wait condition into the scheduler task it belongs to.
 * Scheduler::Ready tests that condition in later steps, and Run resumes the handle left in
 * resumeAt.
 */
#include "async/Wait.h"

#include <cassert>

#include "async/Scheduler.h"
#include "async/SchedulerTask.h"

namespace glorvin {

namespace {
detail::SchedulerTask& TaskOf(Routine::Handle routine) {
  detail::SchedulerTask* task = routine.promise().task;
  assert(task && "a routine waited outside the scheduler");
  return *task;
}
}  // namespace

void SecondsWait::await_suspend(Routine::Handle routine) const {
  auto& task = TaskOf(routine);
  task.resumeAt = routine;
  task.wait = detail::WaitKind::Seconds;
  task.timeKind = kind;
  task.deadline = task.owner->Now(kind) + (seconds > 0 ? seconds : 0);
}

void FramesWait::await_suspend(Routine::Handle routine) const {
  auto& task = TaskOf(routine);
  task.resumeAt = routine;
  task.wait = detail::WaitKind::Frames;
  // Two frames requested in step 10 give 12; zero or a negative count is taken as 1.
  task.untilStep = task.owner->StepStamp() + static_cast<uint64_t>(frames > 1 ? frames : 1);
}

void UntilWait::await_suspend(Routine::Handle routine) {
  auto& t = TaskOf(routine);
  task = &t;
  t.resumeAt = routine;
  t.wait = detail::WaitKind::Until;
  // Calling an empty std::function would throw, so a missing predicate counts as already true.
  t.until = predicate ? std::move(predicate) : [] { return true; };
}

void UntilWait::await_resume() {
  // The exchange clears the error, so a later wait does not throw it again.
  if (task && task->waitError) std::rethrow_exception(std::exchange(task->waitError, nullptr));
}

}  // namespace glorvin
