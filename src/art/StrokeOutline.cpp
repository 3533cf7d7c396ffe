/*
 * Turns a path's centre lines into outlines to fill, with round joins and round ends. Each contour
 * is stripped of near-repeated points and given a unit direction and normal per segment; one
 * lambda then offsets either side at a vertex by half the width. A closed contour yields two
 * contours, an open one a single loop, and a lone point a circle.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art/Flattening.h"
#include "art/Painter.h"

namespace glorvin {

using namespace painter_detail;

Path Painter::StrokeOutline(const Path& path, float width) {
  const float h = width * 0.5f;
  Path out;
  for (const auto& contour : path.contours) {
    std::vector<Vec2> pts;
    for (Vec2 p : contour.points) {
      // Near-repeats are dropped so that the division by segment length below does not meet zero.
      if (pts.empty() || (p - pts.back()).Length() > 1e-4f) pts.push_back(p);
    }
    bool closed = contour.closed;
    if (closed && pts.size() > 1 && (pts.front() - pts.back()).Length() <= 1e-4f) pts.pop_back();
    if (pts.size() == 1) {
      out.Append(Path::Circle(pts[0], h));
      continue;
    }
    if (pts.size() < 2) continue;
    // Two points enclose no area, so they are stroked as an open line with caps.
    if (closed && pts.size() < 3) closed = false;
    const size_t n = pts.size();
    const size_t segs = closed ? n : n - 1;
    std::vector<Vec2> dirs(segs), normals(segs);
    std::vector<float> lens(segs);
    for (size_t i = 0; i < segs; ++i) {
      const Vec2 v = pts[(i + 1) % n] - pts[i];
      lens[i] = v.Length();
      dirs[i] = v * (1.f / lens[i]);
      normals[i] = {-dirs[i].y, dirs[i].x};
    }
    // Offset points of one side at vertex `i` between segments `in` and `out`.
    auto join = [&](std::vector<Vec2>& side, size_t i, size_t in, size_t outSeg, float s) {
      const Vec2 p = pts[i];
      const Vec2 n0 = normals[in] * s, n1 = normals[outSeg] * s;
      const float cosTurn = Dot(n0, n1);
      const bool inner = Dot(n0, dirs[outSeg]) > 0;
      if (cosTurn > 0.9995f) {
        side.push_back(p + (n0 + n1) * (0.5f * h));
        return;
      }
      if (inner) {
        // Scaled by h, this reaches the crossing of the two offset lines: a right-angle turn has
        // cosTurn 0, so width 10 puts it 7.07 from p. If that exceeds the shorter segment, or the
        // turn nearly reverses, the side runs through p instead.
        const Vec2 mv = (n0 + n1) * (1.f / (1.f + cosTurn));
        if (1.f + cosTurn > 0.05f && mv.Length() * h <= std::min(lens[in], lens[outSeg])) {
          side.push_back(p + mv * h);
        } else {
          side.push_back(p + n0 * h);
          side.push_back(p);
          side.push_back(p + n1 * h);
        }
        return;
      }
      if (cosTurn > 0.97f) {
        side.push_back(p + (n0 + n1) * (h / (1.f + cosTurn)));
        return;
      }
      float a0 = std::atan2(n0.y, n0.x), a1 = std::atan2(n1.y, n1.x);
      // Wrapped to the short way round: 170 to -170 degrees gives -340, which becomes 20.
      float delta = a1 - a0;
      while (delta > PI) delta -= 2 * PI;
      while (delta < -PI) delta += 2 * PI;
      AddArcPoints(side, p, h, h, a0, a0 + delta, true);
    };
    if (closed) {
      Path::Contour left, right;
      for (size_t i = 0; i < n; ++i) {
        const size_t in = (i + segs - 1) % segs, o = i;
        join(left.points, i, in, o, 1);
        join(right.points, i, in, o, -1);
      }
      // The side with the larger area is the outer edge; the other gets the opposite orientation.
      const bool leftOuter = std::fabs(Path::SignedArea(left)) >= std::fabs(Path::SignedArea(right));
      OrientContour(left, leftOuter);
      OrientContour(right, !leftOuter);
      out.contours.push_back(std::move(left));
      out.contours.push_back(std::move(right));
      continue;
    }
    // Left side forward, round end cap, right side backward, round start cap.
    Path::Contour c;
    std::vector<Vec2> right;
    c.points.push_back(pts[0] + normals[0] * h);
    right.push_back(pts[0] - normals[0] * h);
    for (size_t i = 1; i + 1 < n; ++i) {
      join(c.points, i, i - 1, i, 1);
      join(right, i, i - 1, i, -1);
    }
    c.points.push_back(pts[n - 1] + normals[segs - 1] * h);
    right.push_back(pts[n - 1] - normals[segs - 1] * h);
    {
      const Vec2 nn = normals[segs - 1];
      const float a0 = std::atan2(nn.y, nn.x);
      // Half a turn down from the left normal passes through the forward direction, so the cap
      // bulges outward. Its end point is dropped because the last point of `right` follows.
      AddArcPoints(c.points, pts[n - 1], h, h, a0, a0 - PI, false);
      c.points.pop_back();
    }
    c.points.insert(c.points.end(), right.rbegin(), right.rend());
    {
      const Vec2 nn = normals[0] * -1.f;
      const float a0 = std::atan2(nn.y, nn.x);
      AddArcPoints(c.points, pts[0], h, h, a0, a0 - PI, false);
      c.points.pop_back();
    }
    OrientContour(c, true);
    out.contours.push_back(std::move(c));
  }
  return out;
}

}  // namespace glorvin
