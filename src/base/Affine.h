#pragma once
// A 2D affine map, shared by the scene's world matrices, the render list and the painter.

#include "base/Math.h"

namespace glorvin {

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine Rotate(float degrees);
  // Maps the unit square onto the rectangle (x, y, w, h).
  static Affine Box(float x, float y, float w, float h) { return {w, 0, 0, h, x, y}; }

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // (m * n) applies n first, then m.
  friend Affine operator*(const Affine& m, const Affine& n);
  Affine Inverse() const;
  // The mean length scale, used to size blurs and flattening under the transform.
  float ScaleFactor() const;
};

}  // namespace glorvin
