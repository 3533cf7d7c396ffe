#pragma once
// Lets a routine wait for an outside event: the routine awaits the token, the event's callback
// (an HTTP reply, an SDK message) completes it, and the routine resumes in the next scheduler
// step after completion with the value passed to Complete. Copies share one state, so a callback
// can capture the token by value. Awaiting a token that is already complete goes on at once. The
// first Complete wins; later ones are ignored. A token that is never completed leaves the routine
// waiting until it is cancelled or its guard expires.
//
//   CompletionToken<Result<Reply>> done;
//   http.Post(request, [done](Result<Reply> r) mutable { done.Complete(std::move(r)); });
//   Result<Reply> reply = co_await done;

#include <cassert>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/SchedulerTask.h"

namespace glorvin {

template <class T = void>
class CompletionToken {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

  struct State {
    std::optional<Stored> value;
    std::vector<std::weak_ptr<detail::SchedulerTask>> waiters;
  };

 public:
  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->value.has_value(); }
    void await_suspend(Routine::Handle routine) {
      detail::SchedulerTask* task = routine.promise().task;
      assert(task && "a routine waited outside the scheduler");
      task->resumeAt = routine;
      task->wait = detail::WaitKind::External;
      task->woken = false;
      state->waiters.push_back(task->weak_from_this());
    }
    T await_resume() const {
      if constexpr (!std::is_void_v<T>) return *state->value;
    }
  };

  void Complete() requires std::is_void_v<T> { Finish(true); }
  void Complete(Stored value) requires(!std::is_void_v<T>) { Finish(std::move(value)); }

  bool Done() const { return state_->value.has_value(); }

  Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

 private:
  void Finish(Stored value) {
    if (state_->value) return;
    state_->value.emplace(std::move(value));
    auto waiters = std::move(state_->waiters);
    state_->waiters.clear();
    for (auto& weak : waiters) {
      auto task = weak.lock();
      if (!task || task->done || task->wait != detail::WaitKind::External) continue;
      task->woken = true;
      task->wokenAt = task->owner->StepStamp();
    }
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace glorvin
