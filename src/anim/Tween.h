#pragma once
// The handle of one tween on the TweenManager: a checked slot id, cheap to copy, safe to keep
// after the tween ended (every call on a dead handle does nothing and answers "inactive").
//
//   tweens.To<float>(getAlpha, setAlpha, 0.2f, 0.8).SetLoops(-1, LoopType::Yoyo).SetTarget(id);
//   tweens.Sequence()
//       .Append(PropertyTweener<Vec3>(getScale, setScale, Vec3{1.2f, 1.2f, 1}, 0.5).SetEase(Ease::OutCirc))
//       .Join(PropertyTweener<float>(getY, setY, 30.0f, 0.5).Relative().SetEase(Ease::OutCirc))
//       .SetLoops(-1, LoopType::Yoyo)
//       .SetDelay(interval);
//
// Building: Append puts a tweener (or a whole tween, which then lives inside this one) at the end
// of the timeline, Join at the start of the piece added last, Insert at a given time. SetEase
// shapes the one property of a To/FromTo tween; on a sequence it shapes the sequence's time.
// Playing: a tween starts in the first tween step after it was made (a tween made during a tween
// step waits for the next one), after its start delay. It is killed when it completes unless
// SetAutoKill(false). Kill(true) completes it first. Rewind puts the start values back and
// pauses; Restart rewinds and plays.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "anim/Ease.h"
#include "anim/TweenTimeline.h"
#include "anim/Tweener.h"
#include "base/TimeKind.h"

namespace glorvin {

namespace detail {
struct TweenEntry;
struct TweenPool;
}  // namespace detail

template <class T>
concept TweenerValue = std::derived_from<std::remove_cvref_t<T>, Tweener> && !std::is_lvalue_reference_v<T>;

class Tween {
 public:
  Tween() = default;

  template <TweenerValue T>
  Tween& Append(T&& tweener) {
    return Place(Where::End, 0, std::make_unique<std::remove_cvref_t<T>>(std::move(tweener)));
  }
  template <TweenerValue T>
  Tween& Join(T&& tweener) {
    return Place(Where::WithLast, 0, std::make_unique<std::remove_cvref_t<T>>(std::move(tweener)));
  }
  template <TweenerValue T>
  Tween& Insert(double at, T&& tweener) {
    return Place(Where::At, at, std::make_unique<std::remove_cvref_t<T>>(std::move(tweener)));
  }
  Tween& Append(const Tween& child) { return Nest(Where::End, 0, child); }
  Tween& Join(const Tween& child) { return Nest(Where::WithLast, 0, child); }
  Tween& Insert(double at, const Tween& child) { return Nest(Where::At, at, child); }
  Tween& AppendInterval(double seconds);
  Tween& AppendCallback(std::function<void()> call);
  Tween& InsertCallback(double at, std::function<void()> call);

  Tween& SetEase(Ease ease, double overshoot = DEFAULT_OVERSHOOT, double period = 0);
  // loops < 0: endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(double seconds);
  Tween& SetUpdate(TimeKind kind);
  Tween& SetTarget(uint64_t target);
  // The tween ends quietly (no setter, no callback) once `owner` has expired.
  Tween& SetGuard(std::weak_ptr<const void> owner);
  Tween& SetAutoKill(bool autoKill);
  // An idle loop (a bounce, a pulse) that looks the same at a lower frame rate: it moves at
  // TweenManager::AMBIENT_FRAME_RATE whatever the frame rate, and does not keep the frame loop at
  // its full rate (TweenManager::AnyMoving).
  Tween& SetAmbient(bool ambient = true);
  // For a To tween: `to` is an offset from the start value.
  Tween& SetRelative(bool relative = true);

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  void Kill(bool complete = false);
  // Straight to the end (OnComplete fires, inner callbacks stay silent); nothing with endless loops.
  void Complete();
  void Rewind();
  void Pause();
  void Play();
  void Restart();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // One loop, or every loop (infinite when endless), without the start delay.
  double Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

 private:
  friend class TweenManager;
  enum class Where { End, WithLast, At };

  Tween(std::weak_ptr<detail::TweenPool> pool, uint32_t index, uint32_t generation)
      : pool_(std::move(pool)), index_(index), generation_(generation) {}
  detail::TweenEntry* Entry() const;
  Tween& Place(Where where, double at, std::unique_ptr<Tweener> tweener);
  Tween& Nest(Where where, double at, const Tween& child);

  std::weak_ptr<detail::TweenPool> pool_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace glorvin
