#pragma once

namespace glorvin {

// Which frame time drives a delay, a routine's wait or a tween: the scaled frame time follows the
// clock's time scale (a paused or slowed game), the unscaled one always runs at real speed.
enum class TimeKind { Scaled, Unscaled };

}  // namespace glorvin
