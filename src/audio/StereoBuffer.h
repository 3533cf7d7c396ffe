#pragma once
// Two channels of float samples, kept apart while a sound is rendered.

#include <cstddef>
#include <vector>

namespace glorvin {

struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  StereoBuffer() = default;
  explicit StereoBuffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t Frames() const { return left.size(); }
};

}  // namespace glorvin
