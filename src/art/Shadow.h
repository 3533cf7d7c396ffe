#pragma once

#include "base/Math.h"

namespace glorvin {

// A soft shadow (or glow) cast by a shape.
struct Shadow {
  Color color{0, 0, 0, 0.5f};
  Vec2 offset;
  float blur = 4;    // Gaussian standard deviation in user units
  float spread = 0;  // grows (or shrinks, negative) the shape before blurring
};

}  // namespace glorvin
