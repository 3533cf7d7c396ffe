#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "art/PixelBox.h"

namespace glorvin {

// A painter state's clip: the coverage of its shape in bytes over the box it covers; nothing is
// drawn outside the box.
struct ClipMask {
  PixelBox box;
  std::vector<uint8_t> alpha;  // box-sized

  // The alphas of row `y` from column `x` on; (x, y) lies inside the box.
  const uint8_t* Row(int x, int y) const {
    return alpha.data() + static_cast<size_t>(y - box.y0) * box.W() + (x - box.x0);
  }
  // Scales the alphas of columns x .. x + n - 1 of row `y` by the clip.
  void Apply(int x, int y, float* alphas, int n) const {
    const uint8_t* ca = Row(x, y);
    for (int i = 0; i < n; ++i) alphas[i] *= static_cast<float>(ca[i]) * (1.f / 255.f);
  }
};

}  // namespace glorvin
