#pragma once
// The desktop frame loop: one runtime frame per tick, capped at the game's frame rate (30 frames
// per second). With a manual clock every frame moves the clock on by exactly 1/30 s and nothing
// sleeps, so a scripted run is as fast as the machine and repeats exactly. Between frames the
// loop answers the network while requests are out (see FrameLoop.cpp). On the real clock a
// resting game runs at a lower rate (FramePace), and the wait for its next frame ends at once when
// input arrives, so that input is handled in the very next frame.

#include <cstdint>
#include <functional>

#include "FramePace.h"

namespace glorvin {

class Runtime;
class ManualClock;

struct FrameLoopOptions {
  double framesPerSecond = 30;
  ManualClock* manualClock = nullptr;  // set: advance it per frame instead of sleeping
  uint64_t maxFrames = 0;              // 0: until the runtime is asked to quit
  FramePaceOptions pace;               // on the real clock only
};

// Runs frames until the runtime's quit request or `maxFrames`; returns the frames run.
uint64_t RunFrameLoop(Runtime& runtime, const FrameLoopOptions& options);

}  // namespace glorvin
