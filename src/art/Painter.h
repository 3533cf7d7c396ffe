#pragma once
// A small anti-aliased 2D vector painter that draws the game's own art onto an Image.
//
// Shapes are flattened into polygons (Path) in user space, mapped through the current transform
// and rasterised by exact area coverage, so edges are anti-aliased without supersampling. Paths
// fill by the non-zero rule as long as holes wind the other way round from their outline, which
// every shape built here does (Path::WithHoles reverses holes as needed).
//
// The image keeps straight (not premultiplied) alpha; every draw is source-over. A painter
// carries a state stack (transform, clip, opacity) and a stack of layers: a layer is an empty
// image the size of the target that is composited back with its opacity when it ends, so a
// group of overlapping shapes can fade as one.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "render/Image.h"
#include "base/Affine.h"
#include "base/Math.h"

namespace glorvin {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return !(w > 0 && h > 0); }
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
};

// Closed or open polylines; curves are flattened when they are added.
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

struct GradientStop {
  float offset = 0;
  Color color;
};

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

struct Shadow {
  Color color{0, 0, 0, 0.5f};
  Vec2 offset;
  float blur = 4;    // Gaussian standard deviation in user units
  float spread = 0;  // grows (or shrinks, negative) the shape before blurring
};

class Painter {
 public:
  explicit Painter(Image& target);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Save();
  void Restore();
  void Concat(const Affine& m);
  void Translate(float x, float y) { Concat(Affine::Translate(x, y)); }
  void Rotate(float degrees) { Concat(Affine::Rotate(degrees)); }
  void Scale(float sx, float sy) { Concat(Affine::Scale(sx, sy)); }
  const Affine& Transform() const { return state_.back().transform; }
  // Multiplies the alpha of everything drawn until the state is restored.
  void SetOpacity(float opacity) { state_.back().opacity = opacity; }
  float Opacity() const { return state_.back().opacity; }

  void Clear(Color c);
  void Fill(const Path& path, const Paint& paint);
  void Stroke(const Path& path, float width, const Paint& paint);
  void DropShadow(const Path& path, const Shadow& shadow);
  // A shadow cast inwards from the shape's edge, offset like light from above.
  void InnerShadow(const Path& path, const Shadow& shadow);
  // A glossy highlight over the upper part of the shape: a soft white band with a curved lower
  // edge covering `extent` of the shape's height, inset by `inset` from its edge.
  void Gloss(const Path& path, float alpha = 0.55f, float extent = 0.5f, float inset = 0);
  // Narrows the clip to the shape (anti-aliased) until the state is restored.
  void ClipTo(const Path& path);
  // Draws `source` into the user-space rectangle `dest`, bilinearly filtered.
  void DrawImage(const Image& source, RectF dest);

  void BeginLayer(float opacity);
  void EndLayer();

  // The outline of a stroke as a fillable path (round joins and caps).
  static Path StrokeOutline(const Path& path, float width);

 private:
  struct Clip;
  struct State {
    Affine transform;
    float opacity = 1;
    std::shared_ptr<const Clip> clip;
  };
  struct Layer {
    Image image;
    Image* below;
    float opacity;
    size_t stateDepth;
  };
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int W() const { return x1 - x0; }
    int H() const { return y1 - y0; }
  };

  // One edge of a device-space path, relative to the box being rasterised, top to bottom.
  struct Edge {
    float x0, y0, x1, y1, dxdy, dir;
  };

  Box DeviceBox(const Path& device, float margin) const;
  Box ClipBox() const;
  // Coverage (0..1) of a device-space path over `box`, handed over one row at a time:
  // onRow(y, x0, x1, coverage), the coverage being valid for box columns x0 .. x1 - 1 (the rest
  // of the row is uncovered).
  template <class OnRow>
  void ScanRows(const Path& device, const Box& box, OnRow&& onRow);
  // The same into `mask` (box-sized, row-major).
  void Rasterize(const Path& device, const Box& box, std::vector<float>& mask);
  void FillDevice(const Path& device, const Paint& paint, const Affine& paintToDevice);
  // `mask` holds box-sized rows `stride` floats apart.
  void CompositeMask(const Box& box, const float* mask, size_t stride, Color color);

  Image* target_;
  int width_;
  int height_;
  std::vector<State> state_;
  std::vector<std::unique_ptr<Layer>> layers_;
  std::vector<Edge> edges_;
  std::vector<const Edge*> active_;
  std::vector<std::pair<int, int>> touched_;
  std::vector<float> row_;
  std::vector<float> cover_;
  std::vector<float> mask_;
  std::vector<float> mask2_;
  std::vector<float> scratch_;
  // One row's alphas, colours and gradient entries while it is blended.
  std::vector<float> spanAlpha_;
  std::vector<float> spanColorAlpha_;
  std::vector<uint32_t> spanColors_;
  std::vector<int> spanIndex_;
};

}  // namespace glorvin
