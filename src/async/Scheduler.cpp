/*
 * Drives delayed calls and coroutines from one list of shared tasks. Delay, CallNextFrame and
 * Start fill in a task with its wait condition and pass it to Add, which attaches the guard and
 * returns a handle that refers to the task weakly. Step walks the list, ends tasks whose guard
 * expired, asks Ready about the others and lets Run execute those that are due. A finished task
 * stays in the list, marked done, until the step's loop is over, so indices hold while callbacks
 * add or cancel tasks.
 */
#include "async/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "base/Clock.h"
#include "base/ExceptionText.h"
#include "base/Lifetime.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

namespace {

// Frame steps are sums of doubles; a wait of exactly the elapsed time must not slip a frame.
constexpr double TIME_EPSILON = 1e-9;

}  // namespace

Scheduler::Scheduler(Runtime& runtime)
    : clock_(runtime.Get<Clock>()),
      log_(runtime.Get<Log>()),
      frame_(runtime.OnFrame(FrameStage::Scheduler, [this] { Step(); })) {}

Scheduler::~Scheduler() {
  // The frame callback captures `this`, so it is cut off before anything is torn down.
  frame_.Disconnect();
  // Destroying a routine frame may cancel or even schedule other tasks; nothing new is taken.
  closing_ = true;
  while (!tasks_.empty()) {
    // With the list moved out first, code run by a frame's destruction never touches the vector
    // being iterated.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks) task->End();
  }
}

TaskHandle Scheduler::Add(std::shared_ptr<detail::SchedulerTask> task, std::weak_ptr<const void> guard) {
  if (closing_) return TaskHandle();
  task->owner = this;
  // An empty weak_ptr also reports expired(), so `guarded` records whether there was a guard to
  // watch at all.
  if (!IsNoGuard(guard)) {
    task->guard = std::move(guard);
    task->guarded = true;
  }
  TaskHandle handle(task);
  tasks_.push_back(std::move(task));
  return handle;
}

TaskHandle Scheduler::Delay(double seconds, std::function<void()> fn, TimeKind kind, std::weak_ptr<const void> guard) {
  auto task = std::make_shared<detail::SchedulerTask>();
  task->call = std::move(fn);
  task->wait = detail::WaitKind::Seconds;
  task->timeKind = kind;
  // A negative or NaN delay counts as 0.
  task->deadline = Now(kind) + (seconds > 0 ? seconds : 0);
  return Add(std::move(task), std::move(guard));
}

TaskHandle Scheduler::CallNextFrame(std::function<void()> fn, std::weak_ptr<const void> guard) {
  auto task = std::make_shared<detail::SchedulerTask>();
  task->call = std::move(fn);
  task->wait = detail::WaitKind::NextStep;
  return Add(std::move(task), std::move(guard));
}

TaskHandle Scheduler::Start(Routine routine, std::weak_ptr<const void> guard) {
  if (!routine || closing_) return TaskHandle();
  auto task = std::make_shared<detail::SchedulerTask>();
  task->root = routine.Release();
  // The waits find their task through this pointer, so it has to be set before the first resume.
  task->root.promise().task = task.get();
  task->resumeAt = task->root;
  task->wait = detail::WaitKind::NextStep;
  return Add(std::move(task), std::move(guard));
}

double Scheduler::Now(TimeKind kind) const { return kind == TimeKind::Scaled ? clock_.Time() : clock_.UnscaledTime(); }

size_t Scheduler::PendingCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done; }));
}

bool Scheduler::Ready(detail::SchedulerTask& task) {
  switch (task.wait) {
    case detail::WaitKind::NextStep: return true;
    case detail::WaitKind::Frames: return step_ >= task.untilStep;
    // Ten steps of 0.1 add up to 0.9999999999999999; without the epsilon a deadline of 1.0 would
    // be met a frame late.
    case detail::WaitKind::Seconds: return Now(task.timeKind) + TIME_EPSILON >= task.deadline;
    case detail::WaitKind::Until: try { return task.until();
      } catch (...) {
        // A throwing predicate counts as ready: the routine is resumed and UntilWait::await_resume
        // rethrows the error inside it.
        task.waitError = std::current_exception();
        return true;
      }
    case detail::WaitKind::External: return task.woken && step_ > task.wokenAt;
  }
  return false;
}

void Scheduler::Run(detail::SchedulerTask& task) {
  if (!task.root) {
    auto call = std::move(task.call);
    // The task ends before its call runs, so a handle cancelled from inside the call finds nothing
    // left to do.
    task.End();
    if (!call) return;
    try {
      call();
    } catch (...) {
      log_.Error("Scheduled call failed: " + ExceptionText(std::current_exception()));
    }
    return;
  }
  task.until = nullptr;
  // While this is set, End only marks the task done, because a coroutine may be destroyed only
  // while it is suspended.
  task.running = true;
  task.resumeAt.resume();
  task.running = false;
  if (task.done) {
    task.Release();  // cancelled while it ran
    return;
  }
  if (task.root.done()) {
    // Copied out first, since End destroys the frame and the promise that holds the error.
    const std::exception_ptr error = task.root.promise().error;
    task.End();
    if (error) log_.Error("Routine failed: " + ExceptionText(error));
  }
}

void Scheduler::Step() {
  assert(!inStep_ && "scheduler stepped from inside its own step");
  ++step_;
  if (tasks_.empty()) return;
  inStep_ = true;
  // Tasks added during the step sit past `count` and wait for the next one.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    // This copy keeps the task alive and reachable when a callback adds tasks and the vector
    // reallocates.
    const std::shared_ptr<detail::SchedulerTask> task = tasks_[i];
    if (task->done) continue;
    if (task->GuardExpired()) {
      task->End();
      continue;
    }
    if (Ready(*task)) Run(*task);
  }
  std::erase_if(tasks_, [](const auto& t) { return t->done; });
  inStep_ = false;
}

}  // namespace glorvin
