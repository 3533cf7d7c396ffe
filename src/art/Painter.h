#pragma once
// A small anti-aliased 2D vector painter that draws the game's own art onto an Image.
//
// Shapes (Path) are built in user space, mapped through the current transform and rasterised by
// exact area coverage (CoverageRasterizer), so edges are anti-aliased without supersampling.
//
// The image keeps straight (not premultiplied) alpha; every draw is source-over. A painter
// carries a state stack (transform, clip, opacity) and a stack of layers: a layer is an empty
// image the size of the target that is composited back with its opacity when it ends, so a
// group of overlapping shapes can fade as one.
//
// Its work is spread by concern: state, clips and layers (Painter.cpp), solid and gradient fills
// (PainterFill.cpp), shadows and gloss (PainterEffects.cpp), images (PainterImage.cpp), stroke
// outlines (StrokeOutline.cpp).

#include <cstdint>
#include <memory>
#include <vector>

#include "art/CoverageRasterizer.h"
#include "art/Paint.h"
#include "art/Path.h"
#include "art/PixelBox.h"
#include "art/RectF.h"
#include "art/Shadow.h"
#include "base/Affine.h"
#include "base/Math.h"
#include "render/Image.h"

namespace glorvin {

struct ClipMask;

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
  struct State {
    Affine transform;
    float opacity = 1;
    std::shared_ptr<const ClipMask> clip;
  };
  struct Layer {
    Image image;
    Image* below;
    float opacity;
    size_t stateDepth;
  };

  // The pixels a device-space path (grown by `margin`) may touch inside the clip.
  PixelBox DeviceBox(const Path& device, float margin) const;
  PixelBox ClipBox() const;
  void FillDevice(const Path& device, const Paint& paint, const Affine& paintToDevice);
  // Blends one colour by a coverage mask: `mask` holds box-sized rows `stride` floats apart.
  void CompositeMask(const PixelBox& box, const float* mask, size_t stride, Color color);

  Image* target_;
  int width_;
  int height_;
  std::vector<State> state_;
  std::vector<std::unique_ptr<Layer>> layers_;
  CoverageRasterizer coverage_;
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
