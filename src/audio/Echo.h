#pragma once
// A ping-pong echo: each repeat crosses to the other side, a little darker and quieter than the
// last. Gives only the repeats (the wet signal); the caller mixes them in.

#include <cstddef>
#include <vector>

namespace glorvin {

class Echo {
 public:
  // `feedback` below 1 makes the repeats die away; `damp` 0..1 darkens each repeat.
  Echo(double delaySeconds, double feedback, double damp, double sampleRate);

  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  std::vector<float> left_;
  std::vector<float> right_;
  size_t at_ = 0;
  float feedback_;
  float damp_;
  float lowLeft_ = 0;
  float lowRight_ = 0;
};

}  // namespace glorvin
