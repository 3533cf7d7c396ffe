#pragma once
// A promise of a value that arrives later (a load, a chain of requests, the start-up stages).
//
// Synchronous: handlers run inside Resolve/Reject, in the order they were added, and a handler
// added after settlement runs at once. Copies share one state. The first Resolve or Reject wins;
// later ones are ignored.
//
//   Then(f)     f(value) -> U | Promise<U> | void; gives Promise<U> (a returned promise is
//               followed, so chains stay flat) or Promise<void>. A rejection skips f and passes on.
//   Catch(f)    f(error) -> void gives Promise<void>, settled once this one is settled and f, if
//               called, has run; f(error) -> T | Promise<T> gives Promise<T>, recovering.
//   Finally(f)  f() runs on either outcome; the outcome passes on unchanged.
//   Done(log, f, g)  ends a chain; a rejection nobody handles, and a handler that throws, go to
//               `log`.
//   Progress(f) f(float) for every ReportProgress while pending. Chained promises repeat the
//               progress of the promise they hang on and of a promise a handler returned.
//   All(list)   resolves with every value once all resolved, rejects with the first rejection;
//               its progress is the mean of the parts' progress (a resolved part counts as 1).
//
// A handler that throws rejects the promise it would have settled with the exception's text; a
// progress handler that throws lets the others run, then passes the first failure on to the
// caller of ReportProgress.

#include <cassert>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Log.h"
#include "base/Result.h"

namespace glorvin {

template <class T = void>
class Promise;

namespace detail {

template <class R>
struct PromiseTraits : std::false_type {};
template <class U>
struct PromiseTraits<Promise<U>> : std::true_type {
  using Value = U;
};

inline Error ErrorFromCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return Error{e.what()};
  } catch (...) {
    return Error{"unknown exception"};
  }
}

}  // namespace detail

template <class T>
class Promise {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  enum class Status { Pending, Resolved, Rejected };

  struct State {
    Status status = Status::Pending;
    std::optional<Stored> value;
    Error error;
    // Given the settled promise itself, so that no handler has to hold its own promise alive.
    std::vector<std::function<void(const Promise&)>> onSettle;
    std::vector<std::function<void(float)>> onProgress;
  };

  template <class U>
  friend class Promise;

 public:
  using ValueType = T;

  Promise() : state_(std::make_shared<State>()) {}

  static Promise Resolved() requires std::is_void_v<T> {
    Promise p;
    p.Resolve();
    return p;
  }
  static Promise Resolved(Stored value) requires(!std::is_void_v<T>) {
    Promise p;
    p.Resolve(std::move(value));
    return p;
  }
  static Promise Rejected(Error error) {
    Promise p;
    p.Reject(std::move(error));
    return p;
  }

  void Resolve() requires std::is_void_v<T> { Settle(Status::Resolved, Stored{}, Error{}); }
  void Resolve(Stored value) requires(!std::is_void_v<T>) { Settle(Status::Resolved, std::move(value), Error{}); }
  void Reject(Error error) { Settle(Status::Rejected, std::nullopt, std::move(error)); }
  void Reject(std::string text) { Reject(Error{std::move(text)}); }

  void ReportProgress(float progress) const {
    if (state_->status != Status::Pending) return;
    const auto handlers = state_->onProgress;
    std::exception_ptr failed;
    for (const auto& handler : handlers) {
      try {
        handler(progress);
      } catch (...) {
        if (!failed) failed = std::current_exception();
      }
    }
    if (failed) std::rethrow_exception(failed);
  }

  bool IsPending() const { return state_->status == Status::Pending; }
  bool IsResolved() const { return state_->status == Status::Resolved; }
  bool IsRejected() const { return state_->status == Status::Rejected; }
  // The value of a resolved promise.
  const Stored& Value() const requires(!std::is_void_v<T>) {
    assert(IsResolved());
    return *state_->value;
  }
  // The error of a rejected promise.
  const Error& GetError() const {
    assert(IsRejected());
    return state_->error;
  }

  template <class F>
  auto Then(F&& onResolved) const {
    using R = std::remove_cvref_t<decltype(Call(onResolved))>;
    using Next = NextPromise<R>;
    Next next;
    ForwardProgress(next);
    OnSettle([next, f = std::forward<F>(onResolved)](const Promise& self) mutable {
      if (self.IsRejected()) {
        next.Reject(self.state_->error);
        return;
      }
      RunInto<R>(next, [&] { return self.Call(f); });
    });
    return next;
  }

  template <class F>
  auto Catch(F&& onRejected) const {
    using R = std::remove_cvref_t<std::invoke_result_t<F&, const Error&>>;
    if constexpr (std::is_void_v<R>) {
      Promise<void> next;
      ForwardProgress(next);
      OnSettle([next, f = std::forward<F>(onRejected)](const Promise& self) mutable {
        if (self.IsResolved()) {
          next.Resolve();
          return;
        }
        RunInto<void>(next, [&] { f(self.state_->error); });
      });
      return next;
    } else {
      static_assert(std::is_same_v<NextPromise<R>, Promise<T>>,
                    "a recovering Catch handler returns the promised type (or a promise of it)");
      Promise<T> next;
      ForwardProgress(next);
      OnSettle([next, f = std::forward<F>(onRejected)](const Promise& self) mutable {
        if (self.IsResolved()) {
          self.PassOn(next);
          return;
        }
        RunInto<R>(next, [&] { return f(self.state_->error); });
      });
      return next;
    }
  }

  template <class F>
  Promise Finally(F&& always) const {
    Promise next;
    ForwardProgress(next);
    OnSettle([next, f = std::forward<F>(always)](const Promise& self) mutable {
      try {
        f();
      } catch (...) {
        next.Reject(detail::ErrorFromCurrentException());
        return;
      }
      self.PassOn(next);
    });
    return next;
  }

  // Ends a chain. Without `onRejected` a rejection is written to `log`, as is a handler's failure.
  template <class F = std::nullptr_t>
  void Done(Log& log, F&& onResolved = nullptr, std::function<void(const Error&)> onRejected = nullptr) const {
    OnSettle([&log, f = std::forward<F>(onResolved), g = std::move(onRejected)](const Promise& self) mutable {
      try {
        if (self.IsResolved()) {
          if constexpr (!std::is_null_pointer_v<std::decay_t<F>>) self.Call(f);
        } else if (g) {
          g(self.state_->error);
        } else {
          log.Error("Unhandled promise rejection: " + self.state_->error.message);
        }
      } catch (...) {
        log.Error("Promise handler failed: " + detail::ErrorFromCurrentException().message);
      }
    });
  }

  const Promise& Progress(std::function<void(float)> onProgress) const {
    if (IsPending() && onProgress) state_->onProgress.push_back(std::move(onProgress));
    return *this;
  }

  static auto All(std::vector<Promise> parts) {
    using Out = std::conditional_t<std::is_void_v<T>, Promise<void>, Promise<std::vector<Stored>>>;
    Out all;
    if (parts.empty()) {
      if constexpr (std::is_void_v<T>) {
        all.Resolve();
      } else {
        all.Resolve({});
      }
      return all;
    }
    struct Gather {
      std::vector<std::optional<Stored>> values;
      std::vector<float> progress;
      size_t left;
    };
    auto gather = std::make_shared<Gather>();
    gather->values.resize(parts.size());
    gather->progress.assign(parts.size(), 0.0f);
    gather->left = parts.size();
    for (size_t i = 0; i < parts.size(); ++i) {
      parts[i].Progress([gather, all, i](float p) {
        gather->progress[i] = p;
        float sum = 0;
        for (float v : gather->progress) sum += v;
        all.ReportProgress(sum / static_cast<float>(gather->progress.size()));
      });
      parts[i].OnSettle([gather, all, i](const Promise& part) mutable {
        if (!all.IsPending()) return;
        if (part.IsRejected()) {
          all.Reject(part.state_->error);
          return;
        }
        gather->values[i] = *part.state_->value;
        gather->progress[i] = 1.0f;
        if (--gather->left > 0) return;
        if constexpr (std::is_void_v<T>) {
          all.Resolve();
        } else {
          std::vector<Stored> out;
          out.reserve(gather->values.size());
          for (auto& v : gather->values) out.push_back(std::move(*v));
          all.Resolve(std::move(out));
        }
      });
    }
    return all;
  }

 private:
  template <class R>
  using NextPromise = std::conditional_t<detail::PromiseTraits<R>::value, R, Promise<R>>;

  template <class F>
  decltype(auto) Call(F& f) const {
    if constexpr (std::is_void_v<T>) {
      return f();
    } else {
      return f(static_cast<const T&>(*state_->value));
    }
  }

  // Runs `body` (which yields R) and settles `next` with its outcome.
  template <class R, class Next, class Body>
  static void RunInto(Next& next, Body&& body) {
    try {
      if constexpr (detail::PromiseTraits<R>::value) {
        R inner = body();
        inner.ForwardProgress(next);
        inner.PassOn(next);
      } else if constexpr (std::is_void_v<R>) {
        body();
        next.Resolve();
      } else {
        next.Resolve(body());
      }
    } catch (...) {
      next.Reject(detail::ErrorFromCurrentException());
    }
  }

  // Settles `next` the way this promise settles.
  template <class U>
  void PassOn(Promise<U>& next) const {
    static_assert(std::is_same_v<U, T>);
    OnSettle([next](const Promise& self) mutable {
      if (self.IsRejected()) {
        next.Reject(self.state_->error);
      } else if constexpr (std::is_void_v<T>) {
        next.Resolve();
      } else {
        next.Resolve(*self.state_->value);
      }
    });
  }

  template <class U>
  void ForwardProgress(const Promise<U>& next) const {
    if (!IsPending()) return;
    state_->onProgress.push_back([next](float p) { next.ReportProgress(p); });
  }

  void OnSettle(std::function<void(const Promise&)> handler) const {
    if (state_->status == Status::Pending) {
      state_->onSettle.push_back(std::move(handler));
    } else {
      handler(*this);
    }
  }

  void Settle(Status status, std::optional<Stored> value, Error error) {
    if (state_->status != Status::Pending) return;
    state_->status = status;
    state_->value = std::move(value);
    state_->error = std::move(error);
    // Handlers may capture this promise; dropping them afterwards breaks such cycles.
    auto handlers = std::move(state_->onSettle);
    state_->onSettle.clear();
    state_->onProgress.clear();
    for (auto& handler : handlers) handler(*this);
  }

  std::shared_ptr<State> state_;
};

}  // namespace glorvin
