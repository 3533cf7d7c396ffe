#pragma once
// A resumable routine: a C++20 coroutine that the Scheduler steps once per frame.
//
//   Routine Blink(Node* node) {
//     for (int i = 0; i < 3; ++i) {
//       node->SetActive(false);
//       co_await WaitSeconds(0.2);
//       node->SetActive(true);
//       co_await NextFrame();
//     }
//   }
//   TaskHandle h = scheduler.Start(Blink(node), lifetime.Guard());
//
// A routine starts suspended and runs only under a Scheduler (Start) or inside another routine
// (`co_await Child()` runs the child at once, in the same step, and continues when it ends). An
// exception that escapes a routine is kept: an awaiting parent gets it rethrown at its co_await;
// a routine started on the scheduler has it written to the error log. Destroying a routine that
// is suspended destroys its frame, and with it any child it is awaiting.
//
// Parameters are copied into the frame, references are not: give routines value parameters, and do
// not write them as capturing lambdas (the captures die with the lambda object).

#include <coroutine>
#include <exception>
#include <utility>

namespace glorvin {

namespace detail {
struct SchedulerTask;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // The scheduler task the whole chain of routines runs under; set before the first resume.
    detail::SchedulerTask* task = nullptr;
    // The routine awaiting this one, resumed when this one ends.
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Runs this routine inside the awaiting one; the awaiting routine goes on when it ends.
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

  // Hands the frame over (to the scheduler).
  Handle Release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) std::exchange(handle_, nullptr).destroy();
  }

  Handle handle_;
};

}  // namespace glorvin
