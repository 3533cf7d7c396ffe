/*
 * Passes control between a routine and the child it awaits by returning the handle to resume next.
 */
#include "async/Routine.h"

namespace glorvin {

void Routine::ChildAwaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  // Waits inside the child use this task, so it is set first.
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  return child;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  if (auto next = finished.promise().continuation) return next;
  return std::noop_coroutine();
}

}  // namespace glorvin
