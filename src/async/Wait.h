#pragma once
// What a Routine can wait for. Each wait suspends the routine at least until the next scheduler
// step, so a loop of waits never spins inside one frame.
//
//   co_await WaitSeconds(0.5);                       // scaled time
//   co_await WaitSeconds(3, TimeKind::Unscaled);     // real time, ignores the time scale
//   co_await WaitFrames(2);  co_await NextFrame();
//   co_await WaitUntil([&] { return loaded; });      // checked once per step
//   T value = co_await token;                        // see CompletionToken

#include <functional>

#include "async/Routine.h"
#include "base/TimeKind.h"

namespace glorvin {

struct SecondsWait {
  double seconds;
  TimeKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

struct FramesWait {
  int frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

struct UntilWait {
  std::function<bool()> predicate;
  detail::SchedulerTask* task = nullptr;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine);
  // Rethrows what the predicate threw.
  void await_resume();
};

inline SecondsWait WaitSeconds(double seconds, TimeKind kind = TimeKind::Scaled) { return {seconds, kind}; }
// Resumes `frames` steps later (at least one).
inline FramesWait WaitFrames(int frames) { return {frames}; }
inline FramesWait NextFrame() { return {1}; }
inline UntilWait WaitUntil(std::function<bool()> predicate) { return UntilWait{std::move(predicate)}; }

}  // namespace glorvin
