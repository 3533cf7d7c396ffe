#include "art/Flattening.h"

#include <algorithm>
#include <cmath>

namespace glorvin::painter_detail {

int ArcSegments(float radius, float spanRadians) {
  radius = std::max(radius, 0.01f);
  const float ratio = std::clamp(1.f - FLATTEN_TOLERANCE / radius, -1.f, 1.f);
  const float step = std::max(2.f * std::acos(ratio), 0.02f);
  return std::clamp(static_cast<int>(std::ceil(std::fabs(spanRadians) / step)), 2, 720);
}

void AddArcPoints(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float from, float to, bool includeFirst) {
  const int n = ArcSegments(std::max(rx, ry), to - from);
  // Chords cut inside the curve; pushing the vertices out a little gives the polygon the
  // curve's own area, so a flattened circle is neither small nor thin at its rim.
  const float step = std::fabs(to - from) / static_cast<float>(n);
  const float k = step > 1e-4f ? std::sqrt(step / std::sin(step)) : 1.f;
  rx *= k;
  ry *= k;
  for (int i = includeFirst ? 0 : 1; i <= n; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
}

void OrientContour(Path::Contour& contour, bool positive) {
  if ((Path::SignedArea(contour) >= 0) != positive) std::reverse(contour.points.begin(), contour.points.end());
}

}  // namespace glorvin::painter_detail
