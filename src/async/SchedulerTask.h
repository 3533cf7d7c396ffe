#pragma once
// One entry of the Scheduler: a delayed call or a routine, with what it waits for. Handles and
// completion tokens reach it through weak pointers; only the Scheduler owns it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "async/Routine.h"
#include "base/TimeKind.h"

namespace glorvin {

class Scheduler;

namespace detail {

enum class WaitKind {
  NextStep,  // any later step
  Frames,    // the step numbered `untilStep` or later
  Seconds,   // the clock of `timeKind` has reached `deadline`
  Until,     // `until()` returns true
  External,  // a completion token woke the task
};

struct SchedulerTask : std::enable_shared_from_this<SchedulerTask> {
  Scheduler* owner = nullptr;
  Routine::Handle root;              // the routine started on the scheduler, owned; empty for a call
  std::coroutine_handle<> resumeAt;  // the innermost suspended routine of the chain
  std::function<void()> call;

  std::weak_ptr<const void> guard;
  bool guarded = false;

  WaitKind wait = WaitKind::NextStep;
  uint64_t untilStep = 0;
  TimeKind timeKind = TimeKind::Scaled;
  double deadline = 0;
  std::function<bool()> until;
  bool woken = false;
  uint64_t wokenAt = 0;
  std::exception_ptr waitError;  // thrown by `until`, rethrown inside the routine

  bool running = false;
  bool done = false;

  // Ends the task without running it again. While the routine is running (it cancelled itself,
  // or its owner went away under it) the frame is destroyed once it suspends.
  void End() {
    if (done) return;
    done = true;
    if (!running) Release();
  }
  void Release() {
    call = nullptr;
    until = nullptr;
    if (root) std::exchange(root, nullptr).destroy();
  }
  bool GuardExpired() const { return guarded && guard.expired(); }
};

}  // namespace detail
}  // namespace glorvin
