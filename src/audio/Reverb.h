#pragma once
// A small room: eight damped comb filters and four all-pass filters per side (the Freeverb
// layout), the right side's delays a little longer so the room sounds wide. Gives only the
// reverberation (the wet signal); the caller mixes it in.

#include <array>
#include <cstddef>
#include <vector>

namespace glorvin {

class Reverb {
 public:
  // `room` 0..1 sets how long the tail rings; `damp` 0..1 how quickly its highs fade.
  Reverb(double room, double damp, double sampleRate);

  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float low = 0;
    float Process(float x, float feedback, float damp);
  };
  struct AllPass {
    std::vector<float> line;
    size_t at = 0;
    float Process(float x);
  };
  struct Side {
    std::array<Comb, 8> combs;
    std::array<AllPass, 4> allPasses;
    float Process(float x, float feedback, float damp);
  };

  Side left_;
  Side right_;
  float feedback_;
  float damp_;
};

}  // namespace glorvin
