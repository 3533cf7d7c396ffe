/*
 * Builds common shapes from corner points and from arcs flattened by AddArcPoints. Circle relies
 * on Ellipse and Pie on Ring, so a change to either carries over. Winding matters throughout:
 * holes must run against their outline for the non-zero rule to leave them empty, which Ring and
 * WithHoles arrange themselves. Polygon and Polyline keep the caller's point order.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "art/Flattening.h"
#include "art/Path.h"

namespace glorvin {

using namespace painter_detail;

Path Path::Rect(float x, float y, float w, float h) {
  Path p;
  p.contours.push_back(Contour{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true});
  return p;
}

Path Path::RoundedRect(float x, float y, float w, float h, float tl, float tr, float br, float bl) {
  // Half the shorter side is the most two neighbouring corners can share: in a 100 x 20 box a
  // radius of 30 becomes 10. The outer max keeps the clamp range valid for negative sizes.
  const float limit = std::max(0.f, std::min(w, h) * 0.5f);
  tl = std::clamp(tl, 0.f, limit);
  tr = std::clamp(tr, 0.f, limit);
  br = std::clamp(br, 0.f, limit);
  bl = std::clamp(bl, 0.f, limit);
  Contour c;
  auto corner = [&](float cx, float cy, float r, float from) {
    if (r <= 0) {
      c.points.push_back({cx + r * std::cos(from * DEG), cy + r * std::sin(from * DEG)});
      return;
    }
    AddArcPoints(c.points, {cx, cy}, r, r, from * DEG, (from + 90) * DEG, true);
  };
  // The corners must follow each other clockwise, since the straight sides are just the joins
  // between the end of one arc and the start of the next.
  corner(x + tl, y + tl, tl, 180);
  corner(x + w - tr, y + tr, tr, 270);
  corner(x + w - br, y + h - br, br, 0);
  corner(x + bl, y + h - bl, bl, 90);
  Path p;
  p.contours.push_back(std::move(c));
  return p;
}

Path Path::Circle(Vec2 center, float radius) { return Ellipse(center, radius, radius); }

Path Path::Ellipse(Vec2 center, float rx, float ry) {
  Contour c;
  AddArcPoints(c.points, center, rx, ry, 0, 2 * PI, true);
  // A full turn ends where it began; the closed contour already makes that join, so the repeated
  // point is dropped.
  c.points.pop_back();
  Path p;
  p.contours.push_back(std::move(c));
  return p;
}

Path Path::Ring(Vec2 center, float outer, float inner, float fromDegrees, float toDegrees) {
  const float span = toDegrees - fromDegrees;
  Path p;
  // A full turn in either direction becomes two separate circles, the inner one reversed to cut
  // the hole, so no seam runs between them.
  if (std::fabs(span) >= 360.f - 1e-3f) {
    p = Circle(center, outer);
    if (inner > 0) p.Append(Circle(center, inner).Reversed());
    return p;
  }
  Contour c;
  AddArcPoints(c.points, center, outer, outer, fromDegrees * DEG, toDegrees * DEG, true);
  if (inner > 0) {
    // The inner arc runs backwards so that the contour goes out along one edge and returns along
    // the other. Without an inner radius the centre point takes its place.
    AddArcPoints(c.points, center, inner, inner, toDegrees * DEG, fromDegrees * DEG, true);
  } else {
    c.points.push_back(center);
  }
  // A span such as 90 to 0 sweeps the other way round; this gives it the same winding as 0 to 90.
  OrientContour(c, true);
  p.contours.push_back(std::move(c));
  return p;
}

Path Path::Pie(Vec2 center, float radius, float fromDegrees, float toDegrees) {
  return Ring(center, radius, 0, fromDegrees, toDegrees);
}

Path Path::Polygon(const std::vector<Vec2>& points) {
  Path p;
  p.contours.push_back(Contour{points, true});
  return p;
}

Path Path::Polyline(const std::vector<Vec2>& points) {
  Path p;
  p.contours.push_back(Contour{points, false});
  return p;
}

Path Path::Star(Vec2 center, int points, float outer, float inner, float rotationDegrees, float roundness) {
  points = std::max(points, 2);
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    // Even steps are tips and odd ones valleys. With 5 points a step is 36 degrees: a tip at -90
    // (straight up), a valley at -54, the next tip at -18.
    const float a = (-90.f + rotationDegrees + 180.f * static_cast<float>(i) / static_cast<float>(points)) * DEG;
    corners.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
  }
  if (roundness <= 0) return Polygon(corners);
  // Each corner becomes a quadratic curve between points part-way along its two edges.
  const float k = std::clamp(roundness, 0.f, 1.f) * 0.5f;
  const size_t n = corners.size();
  Path p;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = corners[(i + n - 1) % n], cur = corners[i], next = corners[(i + 1) % n];
    // `k` is at most 0.5, so the curves of neighbouring corners can meet at an edge's midpoint but
    // not overlap.
    const Vec2 a = cur + (prev - cur) * k;
    const Vec2 b = cur + (next - cur) * k;
    if (i == 0) {
      p.MoveTo(a);
    } else {
      p.LineTo(a);
    }
    p.QuadTo(cur, b);
  }
  p.Close();
  return p;
}

Path Path::WithHoles(const Path& outline, const Path& holes) {
  Path p;
  // Each contour is taken by value, so closing and turning it leaves the caller's path unchanged.
  for (auto c : outline.contours) {
    c.closed = true;
    OrientContour(c, true);
    p.contours.push_back(std::move(c));
  }
  for (auto c : holes.contours) {
    c.closed = true;
    OrientContour(c, false);
    p.contours.push_back(std::move(c));
  }
  return p;
}

}  // namespace glorvin
