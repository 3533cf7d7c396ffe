#pragma once
// Counting a number up or down on the frame clock: a Linear tween from `from` to `to` over
// `duration` seconds that calls `onUpdate` with the current value after every tween step. The last
// call carries exactly `to`. The int form rounds to the nearest integer (halves away from zero).
// Returns at once; the tween starts in the next tween step. The handle may be used to kill it.

#include <functional>

#include "anim/Tween.h"

namespace glorvin {

class TweenManager;

Tween NumberRolling(TweenManager& tweens, int from, int to, double duration, std::function<void(int)> onUpdate);
Tween NumberRolling(TweenManager& tweens, float from, float to, double duration, std::function<void(float)> onUpdate);

}  // namespace glorvin
