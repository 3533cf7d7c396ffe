#pragma once

#include <utility>
#include <vector>

#include "base/Affine.h"
#include "base/Math.h"

namespace glorvin {

struct GradientStop {
  float offset = 0;
  Color color;
};

// What a shape is filled with: one colour, or a linear or radial gradient.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color;
  // Gradient geometry in gradient space; `space` maps gradient space to user space, so a
  // gradient can be given in fractions of a shape's box.
  Vec2 from, to;
  Vec2 center;
  float radius = 1;
  Affine space;
  std::vector<GradientStop> stops;

  static Paint Solid(Color c) {
    Paint p;
    p.color = c;
    return p;
  }
  static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
  static Paint Radial(Vec2 center, float radius, std::vector<GradientStop> stops);
  // The colour at `t` along the stops (clamped).
  Color At(float t) const;
};

inline Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
  Paint p;
  p.kind = Kind::Linear;
  p.from = from;
  p.to = to;
  p.stops = std::move(stops);
  return p;
}

inline Paint Paint::Radial(Vec2 center, float radius, std::vector<GradientStop> stops) {
  Paint p;
  p.kind = Kind::Radial;
  p.center = center;
  p.radius = radius;
  p.stops = std::move(stops);
  return p;
}

// Inline, as a gradient fill samples it for every entry of its colour table.
inline Color Paint::At(float t) const {
  if (kind == Kind::Solid || stops.empty()) return color;
  if (t <= stops.front().offset) return stops.front().color;
  if (t >= stops.back().offset) return stops.back().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    const GradientStop& a = stops[i - 1];
    const GradientStop& b = stops[i];
    if (t > b.offset) continue;
    const float span = b.offset - a.offset;
    const float k = span > 0 ? (t - a.offset) / span : 1.f;
    // Interpolated premultiplied, so a fade to a transparent stop keeps its hue.
    const float alpha = Lerp(a.color.a, b.color.a, k);
    if (alpha <= 0) return {b.color.r, b.color.g, b.color.b, 0};
    auto channel = [&](float ca, float cb) { return Lerp(ca * a.color.a, cb * b.color.a, k) / alpha; };
    return {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b), alpha};
  }
  return stops.back().color;
}

}  // namespace glorvin
