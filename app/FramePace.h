#pragma once
// When the next frame is due. A game at work (input in the last `restAfterSeconds`, a pointer held,
// a tween other than an ambient loop playing, a request out) runs at the full frame rate; a
// resting one (only ambient loops, countdowns and the like moving) at `restingFramesPerSecond`,
// which those loops look the same at: their motion follows frame time, so the poses a slower
// frame shows are those of the full rate at the same times. Input ends a rest at once (the frame
// loop waits on the host's events).

#include <cstdint>

namespace glorvin {

class Runtime;

struct FramePaceOptions {
  double restingFramesPerSecond = 15;
  double restAfterSeconds = 1;
};

class FramePace {
 public:
  FramePace(Runtime& runtime, const FramePaceOptions& options) : runtime_(runtime), options_(options) {}

  // Looks at the game after a frame that ended at `now` (seconds on any steady scale).
  void AfterFrame(double now);
  bool Resting() const { return resting_; }
  // Seconds from one frame to the next, given the full rate.
  double Period(double framesPerSecond) const;

 private:
  Runtime& runtime_;
  FramePaceOptions options_;
  uint64_t inputSeen_ = 0;
  double lastBusy_ = 0;
  bool started_ = false;
  bool resting_ = false;
};

}  // namespace glorvin
