#pragma once
// Turns frame time into whole steps of a motion made frame by frame at 30 frames per second, so
// the motion keeps its speed at any frame rate: a frame of 1/30 s takes one step, one of 1/15 s
// two. The count is rounded, carrying the rest, so a frame a little shorter or longer than 1/30 s
// still takes exactly one step.

#include <cmath>

namespace glorvin {

class FrameSteps {
 public:
  static constexpr double STEP = 1.0 / 30;

  int Take(double seconds) {
    carry_ += seconds;
    const int steps = static_cast<int>(std::floor(carry_ / STEP + 0.5));
    carry_ -= steps * STEP;
    return steps;
  }

 private:
  double carry_ = 0;
};

}  // namespace glorvin
