/*
 * Builds, copies and measures shapes held as plain lists of points. The drawing calls extend the
 * last contour, and EnsureOpen starts a new one when there is none or it is closed. Curves become
 * points as they are added, with the step count chosen in the units of that moment; the curve
 * itself is not kept, so Transformed moves the points without refining them.
 */
#include "art/Path.h"

#include <algorithm>
#include <cmath>

#include "art/Flattening.h"

namespace glorvin {

using namespace painter_detail;

Path& Path::MoveTo(Vec2 p) {
  contours.push_back(Contour{{p}, false});
  return *this;
}

namespace {
// After a close, drawing goes on from the start of the closed contour.
void EnsureOpen(std::vector<Path::Contour>& contours) {
  if (!contours.empty() && !contours.back().closed) return;
  // After a closed Rect the next line starts at its first corner; in an empty path it starts at
  // the origin.
  const Vec2 start = contours.empty() || contours.back().points.empty() ? Vec2{} : contours.back().points.front();
  contours.push_back(Path::Contour{{start}, false});
}
}  // namespace

Path& Path::LineTo(Vec2 p) {
  EnsureOpen(contours);
  contours.back().points.push_back(p);
  return *this;
}

Path& Path::QuadTo(Vec2 control, Vec2 p) {
  EnsureOpen(contours);
  const Vec2 p0 = contours.back().points.back();
  // `dd` measures how far the curve bends away from even motion along a line. Splitting into n
  // steps leaves an error of dd / (4 n²), so a dd of 64 tolerances needs 4 steps, and a straight,
  // evenly spaced curve needs 1.
  const float dd = (p0 - control * 2.f + p).Length();
  const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (4.f * FLATTEN_TOLERANCE)))), 1, 200);
  // Starts at 1 because p0 is already in the contour.
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float u = 1 - t;
    contours.back().points.push_back(p0 * (u * u) + control * (2 * u * t) + p * (t * t));
  }
  return *this;
}

Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  EnsureOpen(contours);
  const Vec2 p0 = contours.back().points.back();
  // The larger of the two bends bounds the whole cubic, whose error is at most 0.75 dd / n²; a dd
  // of 12 tolerances gives 3 steps.
  const float dd = std::max((p0 - c1 * 2.f + c2).Length(), (c1 - c2 * 2.f + p).Length());
  const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * dd / FLATTEN_TOLERANCE))), 1, 200);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float u = 1 - t;
    contours.back().points.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
  return *this;
}

Path& Path::ArcTo(Vec2 center, float radius, float fromDegrees, float toDegrees) {
  std::vector<Vec2> pts;
  AddArcPoints(pts, center, radius, radius, fromDegrees * DEG, toDegrees * DEG, true);
  for (size_t i = 0; i < pts.size(); ++i) {
    // Without an open contour the arc begins at its own first point, not at the start of the
    // closed contour as LineTo would. With one, a straight line joins the current point to the
    // arc.
    if (i == 0 && (contours.empty() || contours.back().closed)) {
      MoveTo(pts[0]);
    } else {
      LineTo(pts[i]);
    }
  }
  return *this;
}

Path& Path::Close() {
  if (!contours.empty()) contours.back().closed = true;
  return *this;
}

Path& Path::Append(const Path& other) {
  contours.insert(contours.end(), other.contours.begin(), other.contours.end());
  return *this;
}

bool Path::Empty() const {
  for (const auto& c : contours) {
    if (!c.points.empty()) return false;
  }
  return true;
}

RectF Path::Bounds() const {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& c : contours) {
    for (Vec2 p : c.points) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  // Without points the limits are still infinite and crossed, so an empty rectangle is returned.
  if (x0 > x1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Path Path::Transformed(const Affine& m) const {
  Path out = *this;
  for (auto& c : out.contours) {
    for (Vec2& p : c.points) p = m.Apply(p);
  }
  return out;
}

Path Path::Reversed() const {
  Path out = *this;
  for (auto& c : out.contours) std::reverse(c.points.begin(), c.points.end());
  return out;
}

float Path::SignedArea(const Contour& contour) {
  const auto& p = contour.points;
  float sum = 0;
  // The modulo adds the edge from last point to first, even for an open contour. A 2 x 3 Rect at
  // the origin sums to 12, twice its area.
  for (size_t i = 0, n = p.size(); i < n; ++i) sum += Cross(p[i], p[(i + 1) % n]);
  return sum;
}

}  // namespace glorvin
