#pragma once
// Runs every tween from the Tweens stage of the frame, on scaled or unscaled frame time.
//
// Tweens are addressed by checked handles (Tween), never by pointer, and may be made, killed or
// completed from anywhere, also from their own callbacks: a tween made during a step first moves
// in the next step, a killed one stops at once and its record is freed when no callback of the
// manager is running any more. A callback that throws kills its tween and goes to the error log.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "anim/PropertyTweener.h"
#include "anim/Tween.h"
#include "anim/TweenEntry.h"
#include "base/Signal.h"

namespace glorvin {

class Clock;
class Log;
class Runtime;

class TweenManager {
 public:
  // Poses a second of an ambient loop: it takes its frame time in steps of 1/15 s, so at 30 frames
  // a second every other frame shows it unchanged and draws nothing for it. A frame up to half a
  // 30 fps frame short of a step still takes it, so a real clock's uneven frames keep the rhythm.
  static constexpr double AMBIENT_FRAME_RATE = 15;

  explicit TweenManager(Runtime& runtime);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // An empty tween to build a sequence in (Linear over its whole time unless SetEase).
  Tween Sequence();
  // One property from its current value (read when the tween starts) to `to`, on DEFAULT_EASE.
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T to,
           double duration) {
    return Single(std::make_unique<PropertyTweener<T>>(std::move(getter), std::move(setter), to, duration));
  }
  // One property from `from` to `to`.
  template <class T>
  Tween FromTo(std::type_identity_t<std::function<void(T)>> setter, T from, T to, double duration) {
    return Single(
        std::make_unique<PropertyTweener<T>>(PropertyTweener<T>(nullptr, std::move(setter), to, duration).From(from)));
  }

  // Kills every tween made with SetTarget(target); returns how many.
  size_t KillTarget(uint64_t target, bool complete = false);
  // Rewinds (and pauses) every tween of `target`; returns how many.
  size_t RewindTarget(uint64_t target);
  // Live tweens of `target`.
  size_t CountTarget(uint64_t target) const;
  void KillAll(bool complete = false);
  size_t ActiveCount() const { return active_; }
  // Whether a tween that is not an ambient loop is playing (waiting out its delay counts).
  bool AnyMoving() const;

  // One step (the frame's Tweens stage; tests and benchmarks may call it directly).
  void Step(double scaledDelta, double unscaledDelta);

 private:
  friend class Tween;
  using Entry = detail::TweenEntry;

  Tween Single(std::unique_ptr<Tweener> tweener);
  Tween Make();
  Tween HandleOf(uint32_t index) const;
  void Update(uint32_t index, double delta);
  void Kill(uint32_t index, bool complete);
  void Complete(uint32_t index);
  void Rewind(uint32_t index);
  // Marks the tween dead (its handles go inert) and frees it when no callback is running.
  void Release(uint32_t index, bool quiet);
  void Flush();
  void Failed(uint32_t index);
  Entry& At(uint32_t index) { return *pool_->entries[index]; }

  struct Busy {
    explicit Busy(TweenManager& m) : manager(m) { ++manager.busy_; }
    ~Busy() {
      if (--manager.busy_ == 0) manager.Flush();
    }
    TweenManager& manager;
  };

  Clock& clock_;
  Log& log_;
  std::shared_ptr<detail::TweenPool> pool_;
  std::vector<uint32_t> pendingFree_;
  size_t active_ = 0;
  uint64_t step_ = 0;
  int busy_ = 0;
  Connection frame_;
};

}  // namespace glorvin
