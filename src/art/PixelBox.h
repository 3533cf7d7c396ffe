#pragma once

#include <algorithm>
#include <cmath>

#include "art/RectF.h"

namespace glorvin {

// Whole device pixels: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int W() const { return x1 - x0; }
  int H() const { return y1 - y0; }

  // The pixels that `r`, grown by `margin`, touches. Coordinates are clamped first, so a huge
  // shape far off the image still gives a box that fits an int; `r` must be finite.
  static PixelBox Covering(const RectF& r, float margin) {
    return {Floor(r.x - margin), Floor(r.y - margin), Ceil(r.Right() + margin), Ceil(r.Bottom() + margin)};
  }
  PixelBox Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  PixelBox Intersected(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }

 private:
  static constexpr float COORD_LIMIT = 1 << 24;
  static int Floor(float v) { return static_cast<int>(std::floor(std::clamp(v, -COORD_LIMIT, COORD_LIMIT))); }
  static int Ceil(float v) { return static_cast<int>(std::ceil(std::clamp(v, -COORD_LIMIT, COORD_LIMIT))); }
};

}  // namespace glorvin
