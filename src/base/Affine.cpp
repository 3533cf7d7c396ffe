/*
 * Builds rotations and composes, inverts and measures affine maps.
 */
#include "base/Affine.h"

#include <cmath>

namespace glorvin {

namespace {
constexpr float DEG = 3.14159265358979f / 180.f;
}  // namespace

Affine Affine::Rotate(float degrees) {
  const float s = std::sin(degrees * DEG);
  const float co = std::cos(degrees * DEG);
  return {co, s, -s, co, 0, 0};
}

Affine operator*(const Affine& m, const Affine& n) {
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,       m.a * n.c + m.c * n.d,
          m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  // A map that flattens the plane has no inverse, so the result is all zeros and sends every point
  // to the origin.
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  const float k = 1.f / det;
  return {d * k, -b * k, -c * k, a * k, (c * f - d * e) * k, (b * e - a * f) * k};
}

// Square root of the area scale: Scale(2, 8) gives 4, and mirroring does not matter.
float Affine::ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }

}  // namespace glorvin
