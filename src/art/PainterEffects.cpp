/*
 * Shadows here are coverage masks: a shape is rasterised into a float buffer, blurred, and then
 * used to blend a single colour onto the target. DropShadow and InnerShadow prepare such masks in
 * the shared buffers mask_, mask2_ and scratch_, which hold nothing worth keeping between calls,
 * and hand them to CompositeMask for opacity, clip and blending. Gloss needs no mask: it narrows
 * the clip and sends a gradient ellipse through Fill.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/ClipMask.h"
#include "art/GaussianBlur.h"
#include "art/Painter.h"
#include "art/PixelBlend.h"

namespace glorvin {

using namespace painter_detail;

namespace {

// Beyond this a blur is as good as flat and only costs time.
constexpr float MAX_SIGMA = 256;

// The shadow's blur in device pixels.
float BlurSigma(const Shadow& shadow, float scale) {
  const float blur = shadow.blur * scale;
  return blur > 0 ? std::min(blur, MAX_SIGMA) : 0;  // NaN -> 0
}

}  // namespace

// `mask` points at the value for the box's top-left pixel, so a small box can be read out of a
// wider mask by passing the wider row length as `stride`. Rows are written straight to the target,
// so the box must already be cut to the clip box.
void Painter::CompositeMask(const PixelBox& box, const float* mask, size_t stride, Color color) {
  const State& st = state_.back();
  const ClipMask* clip = st.clip.get();
  const uint8_t rgb[4] = {static_cast<uint8_t>(Channel(color.r)), static_cast<uint8_t>(Channel(color.g)),
                          static_cast<uint8_t>(Channel(color.b)), 255};
  const float a = std::clamp(color.a, 0.f, 1.f) * st.opacity;
  const int w = box.W();
  spanAlpha_.resize(static_cast<size_t>(w));
  float* alpha = spanAlpha_.data();
  for (int y = box.y0; y < box.y1; ++y) {
    const float* m = mask + static_cast<size_t>(y - box.y0) * stride;
    // Values above 1 are capped and NaN counts as no coverage. Coverage 0.5 with colour alpha 0.8
    // and opacity 0.5 gives 0.2.
    for (int i = 0; i < w; ++i) alpha[i] = m[i] > 0.f ? a * std::min(m[i], 1.f) : 0.f;
    if (clip) clip->Apply(box.x0, y, alpha, w);
    BlendSpan(target_->Pixel(box.x0, y), alpha, rgb, false, w);
  }
}

void Painter::DropShadow(const Path& path, const Shadow& shadow) {
  const Affine& m = Transform();
  const float scale = m.ScaleFactor();
  Path shape = path;
  // A stroke lies half inside and half outside the edge, so a spread of 3 needs a width of 6 to
  // grow the shape by 3.
  if (shadow.spread > 0) shape.Append(StrokeOutline(path, shadow.spread * 2));
  const Vec2 offset = shadow.offset * scale;  // offsets stay screen-aligned: light comes from above
  Path device = shape.Transformed(Affine::Translate(offset.x, offset.y) * m);
  const float sigma = BlurSigma(shadow, scale);
  // Three sigmas hold nearly all of a Gaussian's weight; sigma 4 gives a margin of 12 pixels.
  const float margin = std::ceil(sigma * 3);
  const RectF b = device.Bounds();
  if (device.Empty() || !b.Finite()) return;
  // Rasterise beyond the clip by the blur's reach, so clipped-off parts still cast into view.
  const PixelBox clip = ClipBox();
  const PixelBox box = PixelBox::Covering(b, margin).Intersected(clip.Grown(static_cast<int>(margin)));
  if (box.Empty()) return;
  coverage_.Rasterize(device, box, mask_);
  GaussianBlur(mask_, box.W(), box.H(), sigma, mask2_, scratch_);
  const PixelBox vis = box.Intersected(clip);
  if (vis.Empty()) return;
  CompositeMask(vis, mask_.data() + static_cast<size_t>(vis.y0 - box.y0) * box.W() + (vis.x0 - box.x0),
                static_cast<size_t>(box.W()), shadow.color);
}

// The shadow is the blurred outside of the shifted shape, kept only where the unshifted shape has
// coverage. With an offset of 2 pixels down, a strip 2 pixels high under the top edge falls
// outside the shifted copy and turns dark.
void Painter::InnerShadow(const Path& path, const Shadow& shadow) {
  const Affine& m = Transform();
  const float scale = m.ScaleFactor();
  const Path device = path.Transformed(m);
  const PixelBox vis = DeviceBox(device, 0);
  if (vis.Empty()) return;
  const float sigma = BlurSigma(shadow, scale);
  // The blur near the edge of `vis` must see real values from beyond it, so the mask reaches
  // further out by the blur's extent plus one pixel.
  const int margin = static_cast<int>(std::ceil(sigma * 3)) + 1;
  const Vec2 offset = shadow.offset * scale;
  const PixelBox big = vis.Grown(margin);
  Path shifted = device.Transformed(Affine::Translate(offset.x, offset.y));
  coverage_.Rasterize(shifted, big, mask_);
  for (float& v : mask_) v = 1.f - v;
  GaussianBlur(mask_, big.W(), big.H(), sigma, mask2_, scratch_);
  std::vector<float>& inside = mask2_;  // the blur is done with it
  coverage_.Rasterize(device, vis, inside);
  for (int y = vis.y0; y < vis.y1; ++y) {
    // The two masks differ in row length: mask_ covers `big`, `inside` only `vis`.
    const float* src = mask_.data() + static_cast<size_t>(y - big.y0) * big.W() + (vis.x0 - big.x0);
    float* dst = inside.data() + static_cast<size_t>(y - vis.y0) * vis.W();
    for (int x = 0; x < vis.W(); ++x) dst[x] *= src[x];
  }
  CompositeMask(vis, inside.data(), static_cast<size_t>(vis.W()), shadow.color);
}

void Painter::Gloss(const Path& path, float alpha, float extent, float inset) {
  const RectF b = path.Bounds();
  if (b.Empty()) return;
  Save();
  // An inset that would use up the whole width or height is ignored. Otherwise the shape is scaled
  // about its centre: a width of 100 with inset 5 shrinks by 0.9.
  if (inset > 0 && b.w > 2 * inset && b.h > 2 * inset) {
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    const Affine shrink = Affine::Translate(cx, cy) * Affine::Scale((b.w - 2 * inset) / b.w, (b.h - 2 * inset) / b.h) *
                          Affine::Translate(-cx, -cy);
    ClipTo(path.Transformed(shrink));
  } else {
    ClipTo(path);
  }
  // For a shape 100 high at y 0 with extent 0.5, bottom is 50 and ry 80, so the ellipse is centred
  // at y -30. Only its lower arc shows in the shape, lowest in the middle and rising towards the
  // sides.
  const float bottom = b.y + b.h * std::clamp(extent, 0.05f, 1.f);
  const float ry = (bottom - b.y) * 1.6f;
  const Path band = Path::Ellipse({b.x + b.w / 2, bottom - ry}, b.w * 0.95f, ry);
  Fill(band, Paint::Linear({0, b.y}, {0, bottom},
                           {{0, {1, 1, 1, alpha}}, {0.7f, {1, 1, 1, alpha * 0.35f}}, {1, {1, 1, 1, alpha * 0.12f}}}));
  Restore();
}

}  // namespace glorvin
