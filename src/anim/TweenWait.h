#pragma once
// A routine's wait for a tween: `co_await WaitForTween(tween);` resumes once the tween has
// completed or been killed (checked once per scheduler step, like every WaitUntil).

#include "anim/Tween.h"
#include "async/Wait.h"

namespace glorvin {

UntilWait WaitForTween(Tween tween);

}  // namespace glorvin
