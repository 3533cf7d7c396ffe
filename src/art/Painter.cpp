/*
 * Keeps the painter's stack of states and stack of layers, and clips and composites with them.
 * Shapes go to target_, which BeginLayer points at a fresh image and EndLayer points back before
 * blending that image in. Each layer remembers the state depth at its start, which ties the two
 * stacks together.
 */
#include "art/Painter.h"

#include <algorithm>
#include <utility>

#include "art/ClipMask.h"
#include "art/PixelBlend.h"

namespace glorvin {

using namespace painter_detail;

Painter::Painter(Image& target) : target_(&target), width_(target.width), height_(target.height) {
  state_.push_back(State{});
}

Painter::~Painter() {
  while (!layers_.empty()) EndLayer();
  target_->Touch();
}

void Painter::Save() { state_.push_back(state_.back()); }

void Painter::Restore() {
  // The base state, or the state a layer opened with, cannot be popped. A layer begun with 2
  // states has a floor of 3, so a surplus Restore inside it does nothing.
  const size_t floor = layers_.empty() ? 1 : layers_.back()->stateDepth + 1;
  if (state_.size() > floor) state_.pop_back();
}

void Painter::Concat(const Affine& m) { state_.back().transform = state_.back().transform * m; }

void Painter::Clear(Color c) {
  const uint8_t px[4] = {ToByte(c.r * 255), ToByte(c.g * 255), ToByte(c.b * 255), ToByte(c.a * 255)};
  for (size_t i = 0; i < target_->rgba.size(); i += 4) std::copy(px, px + 4, target_->rgba.data() + i);
}

PixelBox Painter::ClipBox() const {
  if (const auto& clip = state_.back().clip) return clip->box;
  return {0, 0, width_, height_};
}

PixelBox Painter::DeviceBox(const Path& device, float margin) const {
  const RectF b = device.Bounds();
  if (device.Empty() || !b.Finite()) return {};
  return PixelBox::Covering(b, margin).Intersected(ClipBox());
}

void Painter::ClipTo(const Path& path) {
  const Path device = path.Transformed(Transform());
  const PixelBox box = DeviceBox(device, 0);
  auto clip = std::make_shared<ClipMask>();
  // An empty box still installs a clip, since a null clip would mean the whole target.
  if (!box.Empty()) {
    clip->box = box;
    const size_t w = static_cast<size_t>(box.W());
    clip->alpha.assign(w * box.H(), 0);
    const ClipMask* old = state_.back().clip.get();
    coverage_.ScanRows(device, box, [&](int y, int x0, int x1, const float* cov) {
      uint8_t* out = clip->alpha.data() + static_cast<size_t>(y - box.y0) * w;
      if (!old) {
        for (int x = x0; x < x1; ++x) out[x] = static_cast<uint8_t>(cov[x] * 255.f + 0.5f);
        return;
      }
      // The new clip lies inside the old one's box (DeviceBox is cut to it).
      const uint8_t* in = old->Row(box.x0, y);
      // The old alpha is already in bytes, so no factor of 255 is needed: coverage 0.5 over 128
      // gives 64.
      for (int x = x0; x < x1; ++x) out[x] = static_cast<uint8_t>(cov[x] * in[x] + 0.5f);
    });
  }
  state_.back().clip = std::move(clip);
}

void Painter::BeginLayer(float opacity) {
  auto layer = std::make_unique<Layer>(Layer{Image(width_, height_), target_, opacity, state_.size()});
  target_ = &layer->image;
  layers_.push_back(std::move(layer));
  Save();
  // Inside the layer shapes draw at full opacity (still clipped); the layer's opacity applies
  // once, when it is composited back, so overlapping parts of the group do not show through.
  state_.back().opacity = 1;
}

void Painter::EndLayer() {
  if (layers_.empty()) return;
  std::unique_ptr<Layer> layer = std::move(layers_.back());
  layers_.pop_back();
  // Drops the layer's state along with Saves left open in it. This has to precede the opacity
  // below, which is the enclosing state's: a 0.5 layer under 0.8 blends at 0.4.
  state_.resize(layer->stateDepth);
  target_ = layer->below;
  const float opacity = layer->opacity * state_.back().opacity;
  const Image& img = layer->image;
  spanAlpha_.resize(static_cast<size_t>(width_));
  float* alpha = spanAlpha_.data();
  for (int y = 0; y < height_; ++y) {
    const uint8_t* s = img.Pixel(0, y);
    PixelAlphas(s, width_, opacity, alpha);
    // The clip is not applied again, as the shapes were clipped when drawn; a second pass would
    // thin soft clip edges.
    BlendSpan(target_->Pixel(0, y), alpha, s, true, width_);
  }
}

}  // namespace glorvin
