/*
 * Holds a position and size, with edges computed on demand.
 */
#pragma once

#include <cmath>

namespace glorvin {

// A rectangle in user units.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  // Written as a negation so NaN sizes are empty.
  bool Empty() const { return !(w > 0 && h > 0); }
  bool Finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h); }
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
};

}  // namespace glorvin
