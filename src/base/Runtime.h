#pragma once
// The runtime owns every process-wide single instance of the game and runs the frame loop.
//
// Services are kept by type. `Install` puts a backend in place (a clock, the settings store, the
// HTTP client); `Get` returns the installed instance or creates it on first use, which puts every
// service after the services its constructor reached for. An interface nobody installed is made
// by its fallback, when the wiring gave one (`SetFallback`: a silent audio device, say). Destruction runs in reverse
// creation order, so a service may use the services it was built on until its own destructor has run. Each class's
// `Instance()` reaches the member of the current runtime (the thread's own: a worker thread has none); a test builds a
// runtime as a local variable and throws it away, so no state leaks between tests.
//
// One frame calls the stages in the fixed order of `FrameStage`. Each layer registers the work
// it owns for its stage; the order itself lives only here.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Signal.h"

namespace glorvin {

enum class FrameStage {
  PlatformEvents,  // input, background/return/quit
  BackKey,
  ViewHooks,  // first-frame and per-frame hooks of views
  Http,       // HTTP completions
  Sdk,        // native SDK messages
  Scheduler,  // delays, resumable routines
  Timers,
  Tweens,
  Render,
  EndOfFrame,  // deferred destruction of scene nodes
  Count
};

class Runtime;

namespace detail {
template <class T>
struct ServiceKey {
  static constexpr char tag = 0;
};
}  // namespace detail

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime constructed last on this thread that is still alive. Only the static Instance()
  // accessors of the game's single instances reach for it; everything else is handed its runtime.
  static Runtime& Current();
  static bool HasCurrent();

  // Puts `service` in place as the instance of T. T must not exist yet.
  template <class T, class Impl = T>
  Impl& Install(std::unique_ptr<Impl> service) {
    static_assert(std::is_base_of_v<T, Impl>);
    assert(Find<T>() == nullptr && "service installed twice");
    Impl& ref = *service;
    T* base = service.release();
    Add(Key<T>(), base, [](void* p) { delete static_cast<T*>(p); });
    return ref;
  }
  // What Get<T> installs when T is wanted and nothing was installed by then.
  template <class T>
  void SetFallback(std::function<std::unique_ptr<T>(Runtime&)> make) {
    fallbacks_.push_back(
        Fallback{Key<T>(), [make = std::move(make)](Runtime& runtime) { runtime.Install<T>(make(runtime)); }});
  }

  // The instance of T, created on first use with T(Runtime&) or T() when T is concrete, or by
  // its fallback.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    if (RunFallback(Key<T>())) return *Find<T>();
    if constexpr (std::is_abstract_v<T>) {
      assert(false && "abstract service used before it was installed");
      __builtin_trap();
    } else {
      std::unique_ptr<T> made;
      if constexpr (std::is_constructible_v<T, Runtime&>) {
        made = std::make_unique<T>(*this);
      } else {
        made = std::make_unique<T>();
      }
      // A constructor may have reached for services that in turn asked for T.
      assert(Find<T>() == nullptr && "service constructed recursively");
      return Install<T>(std::move(made));
    }
  }

  // The installed instance of T, or the one its fallback makes; nullptr when there is neither.
  template <class T>
  T* TryGet() {
    if (T* found = Find<T>()) return found;
    return RunFallback(Key<T>()) ? Find<T>() : nullptr;
  }

  template <class T>
  T* Find() const {
    return static_cast<T*>(FindRaw(Key<T>()));
  }
  template <class T>
  bool Has() const {
    return Find<T>() != nullptr;
  }

  // Registers work for one stage of every frame; the work runs while the connection lives.
  [[nodiscard]] Connection OnFrame(FrameStage stage, std::function<void()> work);

  // One frame: the clock's step, then every stage in order.
  void Frame();
  uint64_t FrameCount() const { return frameCount_; }

  // Asks the frame loop to end after the current frame (quit notification, a script's end).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  using Key_t = const void*;
  template <class T>
  static Key_t Key() {
    return &detail::ServiceKey<std::remove_cv_t<T>>::tag;
  }
  void Add(Key_t key, void* service, void (*destroy)(void*));
  void* FindRaw(Key_t key) const;
  bool RunFallback(Key_t key);

  struct Service {
    Key_t key;
    void* ptr;
    void (*destroy)(void*);
  };
  std::vector<Service> services_;
  struct Fallback {
    Key_t key;
    std::function<void(Runtime&)> install;
  };
  std::vector<Fallback> fallbacks_;
  Signal<> stages_[static_cast<size_t>(FrameStage::Count)];
  uint64_t frameCount_ = 0;
  bool quitRequested_ = false;
  Runtime* previous_ = nullptr;
};

}  // namespace glorvin
