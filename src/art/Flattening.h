#pragma once
// How arcs become polygon points, shared by the shapes, the SVG reader and the stroker.

#include <vector>

#include "art/Path.h"
#include "base/Math.h"

namespace glorvin::painter_detail {

constexpr float PI = 3.14159265358979f;
constexpr float DEG = PI / 180.f;
// Largest distance, in user units, between a flattened curve and the true curve.
constexpr float FLATTEN_TOLERANCE = 0.12f;

inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Chords an arc of `radius` over `spanRadians` needs to stay within the tolerance.
int ArcSegments(float radius, float spanRadians);
// Points of an elliptic arc from angle `from` to `to` (radians) appended to `out`.
void AddArcPoints(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float from, float to, bool includeFirst);
// Reverses the contour unless its signed area already has the wanted sign.
void OrientContour(Path::Contour& contour, bool positive);

}  // namespace glorvin::painter_detail
