#pragma once
// Shapes as closed or open polylines in user space. Curves are flattened when they are added,
// close enough to the true curve that the painter's anti-aliasing cannot tell them apart.
//
// Paths fill by the non-zero rule as long as holes wind the other way round from their outline,
// which every shape built here does (WithHoles reverses holes as needed).

#include <string_view>
#include <vector>

#include "art/RectF.h"
#include "base/Affine.h"
#include "base/Math.h"
#include "base/Result.h"

namespace glorvin {

struct Path {
  struct Contour {
    std::vector<Vec2> points;
    bool closed = true;
  };
  std::vector<Contour> contours;

  Path& MoveTo(Vec2 p);
  Path& LineTo(Vec2 p);
  Path& QuadTo(Vec2 control, Vec2 p);
  Path& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  // Circular arc around `center` from the current angle span, continuing the current contour.
  Path& ArcTo(Vec2 center, float radius, float fromDegrees, float toDegrees);
  Path& Close();
  Path& Append(const Path& other);

  bool Empty() const;
  RectF Bounds() const;
  Path Transformed(const Affine& m) const;
  Path Reversed() const;
  // Twice the signed area of a contour (positive: clockwise on screen, y pointing down).
  static float SignedArea(const Contour& contour);

  static Path Rect(float x, float y, float w, float h);
  // Corner radii top-left, top-right, bottom-right, bottom-left; clamped to fit.
  static Path RoundedRect(float x, float y, float w, float h, float tl, float tr, float br, float bl);
  static Path RoundedRect(float x, float y, float w, float h, float r) { return RoundedRect(x, y, w, h, r, r, r, r); }
  static Path Circle(Vec2 center, float radius);
  static Path Ellipse(Vec2 center, float rx, float ry);
  // An annulus between two radii; a sector of it when the span is below a full turn. Angles in
  // degrees, 0 pointing right, growing clockwise on screen.
  static Path Ring(Vec2 center, float outer, float inner, float fromDegrees = 0, float toDegrees = 360);
  static Path Pie(Vec2 center, float radius, float fromDegrees, float toDegrees);
  static Path Polygon(const std::vector<Vec2>& points);
  static Path Polyline(const std::vector<Vec2>& points);
  // A star with `points` tips; the first tip points straight up before `rotationDegrees`.
  // `roundness` (0..1) rounds tips and valleys.
  static Path Star(Vec2 center, int points, float outer, float inner, float rotationDegrees = 0, float roundness = 0);
  // Outline and holes as one path filled by the non-zero rule: the holes are wound opposite to
  // the outline whatever their own direction.
  static Path WithHoles(const Path& outline, const Path& holes);
  // SVG path data: M L H V Q T C S A Z, absolute and relative.
  static Result<Path> FromSvg(std::string_view data);
};

}  // namespace glorvin
