/*
 * Builds number tweens with FromTo, passing each value to the caller's callback if one is set.
 */
#include "anim/ValueRolling.h"

#include <cmath>
#include <utility>

#include "anim/TweenManager.h"

namespace glorvin {

Tween NumberRolling(TweenManager& tweens, int from, int to, double duration, std::function<void(int)> onUpdate) {
  // Tweened as double, so a roll from 0 to 10 passes through values such as 2.5, which reaches the
  // callback as 3.
  return tweens
      .FromTo<double>(
          [onUpdate = std::move(onUpdate)](double value) {
            if (onUpdate) onUpdate(static_cast<int>(std::lround(value)));
          },
          from, to, duration)
      .SetEase(Ease::Linear);
}

Tween NumberRolling(TweenManager& tweens, float from, float to, double duration, std::function<void(float)> onUpdate) {
  return tweens
      .FromTo<float>(
          [onUpdate = std::move(onUpdate)](float value) {
            if (onUpdate) onUpdate(value);
          },
          from, to, duration)
      .SetEase(Ease::Linear);
}

}  // namespace glorvin
