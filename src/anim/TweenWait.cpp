/*
 * Turns a tween's end into a condition that WaitUntil can poll.
 */
#include "anim/TweenWait.h"

namespace glorvin {

UntilWait WaitForTween(Tween tween) {
  return WaitUntil([tween] { return !tween.IsActive() || tween.IsComplete(); });
}

}  // namespace glorvin
