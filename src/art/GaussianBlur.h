#pragma once

#include <vector>

namespace glorvin::painter_detail {

// Blurs a row-major `w` x `h` coverage mask in place with standard deviation `sigma` (pixels);
// `tmp` and `scratch` are working buffers kept by the caller between calls.
void GaussianBlur(std::vector<float>& mask, int w, int h, float sigma, std::vector<float>& tmp,
                  std::vector<float>& scratch);

}  // namespace glorvin::painter_detail
