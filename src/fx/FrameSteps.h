#pragma once
// Turns frame time into whole steps of a motion made frame by frame at 30 frames per second, so
// the motion keeps its speed at any frame rate: a frame of 1/30 s takes one step, one of 1/15 s
// two. With a stride the steps come that many at a time (a stride of 2 shows 15 poses a second,
// the poses of 30 a second at the same times). The count is rounded, carrying the rest, so a frame
// a little shorter or longer than 1/30 s still takes its steps.

#include <cmath>

namespace glorvin {

class FrameSteps {
 public:
  static constexpr double STEP = 1.0 / 30;

  explicit FrameSteps(int stride = 1) : stride_(stride) {}

  int Take(double seconds) {
    carry_ += seconds;
    const int steps = stride_ * static_cast<int>(std::floor((carry_ + STEP / 2) / (stride_ * STEP)));
    carry_ -= steps * STEP;
    return steps;
  }

 private:
  int stride_;
  double carry_ = 0;
};

}  // namespace glorvin
