/*
 * Runs two delay lines of equal length, sharing one position, where each side's filtered output
 * feeds the other side.
 */
#include "audio/Echo.h"

#include <algorithm>
#include <cmath>

namespace glorvin {

// A delay that rounds to 0 still gets one sample, so index 0 exists; 0.25 s at 44100 Hz gives
// 11025.
Echo::Echo(double delaySeconds, double feedback, double damp, double sampleRate)
    : left_(std::max<size_t>(1, static_cast<size_t>(std::lround(delaySeconds * sampleRate))), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(static_cast<float>(std::clamp(feedback, 0.0, 0.95))),
      damp_(static_cast<float>(std::clamp(damp, 0.0, 0.99))) {}

void Echo::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  const float delayedLeft = left_[at_];
  const float delayedRight = right_[at_];
  lowLeft_ = delayedLeft + damp_ * (lowLeft_ - delayedLeft);
  lowRight_ = delayedRight + damp_ * (lowRight_ - delayedRight);
  // The old samples were read above, before this overwrites them.
  left_[at_] = inLeft + feedback_ * lowRight_;
  right_[at_] = inRight + feedback_ * lowLeft_;
  if (++at_ == left_.size()) at_ = 0;
  outLeft = delayedLeft;
  outRight = delayedRight;
}

}  // namespace glorvin
