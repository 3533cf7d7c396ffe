#pragma once
// Animates one value through a setter: float, double, Vec2, Vec3 or Color.
//
//   PropertyTweener<float>(getAlpha, setAlpha, 0.0f, 0.3).SetEase(Ease::OutQuad)
//   PropertyTweener<Vec2>(nullptr, setPos, Vec2{0, 40}, 0.5).Relative()     // by, not to
//   PropertyTweener<float>(nullptr, setScale, 1.0f, 0.5).From(0.1f)
//
// The start value is read through the getter when the playhead first reaches the tweener (so a
// tweener that follows another on the same value starts where that one ended) unless From gave
// it; loops and rewinds reuse it. The end value is `to`, or start + `to` when relative. The value
// at eased progress 1 is exactly the end value, at 0 exactly the start value.

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "anim/Ease.h"
#include "anim/Tweener.h"
#include "base/Math.h"

namespace glorvin {

template <class T>
T TweenLerp(const T& from, const T& to, double k) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(from + (to - from) * k);
  } else {
    return from + (to - from) * static_cast<float>(k);
  }
}

template <class T>
class PropertyTweener final : public Tweener {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, Vec2> ||
                    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
                "tweened values are float, double, Vec2, Vec3 or Color");

 public:
  PropertyTweener(std::function<T()> getter, std::function<void(T)> setter, T to, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to), duration_(duration > 0 ? duration : 0) {}

  PropertyTweener&& From(T from) && {
    from_ = from;
    hasFrom_ = true;
    return std::move(*this);
  }
  PropertyTweener&& Relative(bool relative = true) && {
    relative_ = relative;
    return std::move(*this);
  }
  PropertyTweener&& SetEase(Ease ease, double overshoot = DEFAULT_OVERSHOOT, double period = 0) && {
    SetShape(ease, overshoot, period);
    return std::move(*this);
  }

  double Duration() const override { return duration_; }

  void Seek(double time, bool forward, bool) override {
    if (!captured_) Capture();
    const double t = duration_ > 0 ? std::clamp(time / duration_, 0.0, 1.0) : (forward ? 1.0 : 0.0);
    const double k = EaseValue(ease_, t, overshoot_, period_);
    Apply(k == 1.0 ? end_ : k == 0.0 ? start_ : TweenLerp(start_, end_, k));
  }

  void Reset() override {
    if (captured_) Apply(start_);
  }

  bool SetShape(Ease ease, double overshoot, double period) override {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    return true;
  }
  bool SetRelative(bool relative) override {
    relative_ = relative;
    return true;
  }

 private:
  void Capture() {
    captured_ = true;
    start_ = hasFrom_ ? from_ : getter_ ? getter_() : relative_ ? T{} : to_;
    end_ = relative_ ? start_ + to_ : to_;
  }
  void Apply(const T& value) {
    if (setter_) setter_(value);
  }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T to_;
  T from_{};
  T start_{};
  T end_{};
  double duration_;
  Ease ease_ = DEFAULT_EASE;
  double overshoot_ = DEFAULT_OVERSHOOT;
  double period_ = 0;
  bool hasFrom_ = false;
  bool relative_ = false;
  bool captured_ = false;
};

}  // namespace glorvin
