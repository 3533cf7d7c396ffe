/*
 * Draws an image through the current transform, blending row by row with a separate colour and
 * alpha for each pixel. DrawImage first looks for a placement on whole pixels at the original
 * size, which it can copy directly. Otherwise it shrinks a much larger source with HalfSize, then
 * walks the device pixels, maps each back into the source and mixes the four nearest texels. Both
 * routes apply the state's opacity and clip to the alphas before BlendSpan, and both reuse the
 * painter's span buffers.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/ClipMask.h"
#include "art/Painter.h"
#include "art/PixelBlend.h"

namespace glorvin {

using namespace painter_detail;

namespace {

// Half the size each way, averaging premultiplied colours.
Image HalfSize(const Image& src) {
  // A side of 5 becomes 2 and its last column or row is not read; a side of 1 stays 1, and the
  // clamps below then read the same texel twice.
  Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const uint8_t* p = src.Pixel(std::min(src.width - 1, x * 2 + i), std::min(src.height - 1, y * 2 + j));
          const float a = p[3];
          // Weighting by alpha keeps the colour of transparent texels out of the average: one
          // opaque red texel among three clear ones stays pure red at a quarter of the alpha.
          acc[0] += p[0] * a;
          acc[1] += p[1] * a;
          acc[2] += p[2] * a;
          acc[3] += a;
        }
      }
      uint8_t* o = out.Pixel(x, y);
      // With no alpha at all there is no colour to recover, and the division would be by zero.
      if (acc[3] > 0) {
        o[0] = ToByte(acc[0] / acc[3]);
        o[1] = ToByte(acc[1] / acc[3]);
        o[2] = ToByte(acc[2] / acc[3]);
      }
      o[3] = ToByte(acc[3] / 4.f);
    }
  }
  return out;
}

}  // namespace

void Painter::DrawImage(const Image& source, RectF dest) {
  if (source.width <= 0 || source.height <= 0 || dest.Empty()) return;
  const Affine& m = Transform();
  const Path device = Path::Rect(dest.x, dest.y, dest.w, dest.h).Transformed(m);
  // Filtering fades the edge out slightly beyond the rectangle, hence the margin of one pixel.
  const PixelBox box = DeviceBox(device, 1);
  if (box.Empty()) return;
  // Drawn at its own size on whole pixels (the common case for sprites drawing sprites): a
  // straight copy, no filtering.
  {
    const float ox = m.e + dest.x, oy = m.f + dest.y;
    const bool translateOnly =
        std::fabs(m.a - 1) < 1e-6f && std::fabs(m.d - 1) < 1e-6f && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    if (translateOnly && std::fabs(dest.w - source.width) < 1e-3f && std::fabs(dest.h - source.height) < 1e-3f &&
        std::fabs(ox - std::round(ox)) < 1e-3f && std::fabs(oy - std::round(oy)) < 1e-3f) {
      const int dx = static_cast<int>(std::round(ox)), dy = static_cast<int>(std::round(oy));
      const State& st = state_.back();
      const ClipMask* clip = st.clip.get();
      // The box includes that margin, so it is cut back to the columns the source really has; the
      // row loop does the same for y.
      const int x0 = std::max(box.x0, dx), x1 = std::min(box.x1, dx + source.width);
      if (x1 <= x0) return;
      spanAlpha_.resize(static_cast<size_t>(x1 - x0));
      float* alpha = spanAlpha_.data();
      for (int y = std::max(box.y0, dy); y < std::min(box.y1, dy + source.height); ++y) {
        const uint8_t* s = source.Pixel(x0 - dx, y - dy);
        PixelAlphas(s, x1 - x0, st.opacity, alpha);
        if (clip) {
          const uint8_t* ca = clip->Row(x0, y);
          for (int i = 0; i < x1 - x0; ++i) alpha[i] *= ca[i] / 255.f;
        }
        BlendSpan(target_->Pixel(x0, y), alpha, s, true, x1 - x0);
      }
      return;
    }
  }
  // Halve a much larger source first so that bilinear sampling does not alias.
  const float devW = dest.w * m.ScaleFactor(), devH = dest.h * m.ScaleFactor();
  const Image* src = &source;
  Image reduced;
  // Both sides must be more than about twice too large. A 400 x 400 source drawn 50 x 50 pixels
  // goes to 200, then 100, and stops because 100 is not above 102.
  while (src->width > 2 * devW + 2 && src->height > 2 * devH + 2 && src->width > 1 && src->height > 1) {
    // HalfSize finishes its new image before the assignment replaces `reduced`, so `src` may
    // already point at `reduced` here.
    reduced = HalfSize(*src);
    src = &reduced;
  }
  // device -> source pixel coordinates
  const Affine toSource =
      Affine::Scale(src->width / dest.w, src->height / dest.h) * Affine::Translate(-dest.x, -dest.y) * m.Inverse();
  const State& st = state_.back();
  const ClipMask* clip = st.clip.get();
  const int sw = src->width, sh = src->height;
  // Bilinear in 8-bit fixed point on premultiplied texels; outside the source is transparent,
  // which also gives the drawn rectangle soft edges.
  auto texel = [&](int x, int y, int* out) {
    if (x < 0 || y < 0 || x >= sw || y >= sh) {
      out[0] = out[1] = out[2] = out[3] = 0;
      return;
    }
    const uint8_t* p = src->Pixel(x, y);
    // Colour times alpha and alpha times 255 share the range 0 to 65025, so all four channels can
    // be mixed alike.
    out[0] = p[0] * p[3];
    out[1] = p[1] * p[3];
    out[2] = p[2] * p[3];
    out[3] = p[3] * 255;
  };
  // Moving one device pixel to the right moves the source position by this fixed amount, which
  // saves a full transform per pixel.
  const Vec2 step{toSource.a, toSource.b};
  const size_t w = static_cast<size_t>(box.W());
  spanAlpha_.resize(w);
  spanColors_.resize(w);
  float* alpha = spanAlpha_.data();
  uint8_t* colors = reinterpret_cast<uint8_t*>(spanColors_.data());
  for (int y = box.y0; y < box.y1; ++y) {
    const uint8_t* ca = clip ? clip->Row(box.x0, y) : nullptr;
    // Texel centres lie at half coordinates. Taking off 0.5 makes the centre of texel 0 land on 0,
    // so an unscaled, aligned pixel takes its own texel alone.
    Vec2 sp = toSource.Apply({box.x0 + 0.5f, y + 0.5f}) - Vec2{0.5f, 0.5f};
    for (size_t i = 0; i < w; ++i, sp = sp + step) {
      alpha[i] = 0.f;
      // Positions down to -1 still count, because the right or lower neighbour can be texel 0. The
      // test also bounds the values before they are converted to int.
      if (!(sp.x >= -1 && sp.y >= -1 && sp.x <= sw && sp.y <= sh)) continue;  // also skips NaN
      const int ix = static_cast<int>(std::floor(sp.x)), iy = static_cast<int>(std::floor(sp.y));
      const int tx = static_cast<int>((sp.x - ix) * 256.f), ty = static_cast<int>((sp.y - iy) * 256.f);
      int t00[4], t10[4], t01[4], t11[4];
      // With all four texels inside the source they are read directly, the lower pair one row of
      // sw * 4 bytes further on. Elsewhere `texel` supplies transparent ones.
      if (ix >= 0 && iy >= 0 && ix + 1 < sw && iy + 1 < sh) {
        const uint8_t* p0 = src->Pixel(ix, iy);
        const uint8_t* p1 = p0 + static_cast<size_t>(sw) * 4;
        for (int k = 0; k < 3; ++k) {
          t00[k] = p0[k] * p0[3];
          t10[k] = p0[4 + k] * p0[7];
          t01[k] = p1[k] * p1[3];
          t11[k] = p1[4 + k] * p1[7];
        }
        t00[3] = p0[3] * 255;
        t10[3] = p0[7] * 255;
        t01[3] = p1[3] * 255;
        t11[3] = p1[7] * 255;
      } else {
        texel(ix, iy, t00);
        texel(ix + 1, iy, t10);
        texel(ix, iy + 1, t01);
        texel(ix + 1, iy + 1, t11);
      }
      int c[4];
      for (int k = 0; k < 4; ++k) {
        const int top = t00[k] * (256 - tx) + t10[k] * tx;
        const int bottom = t01[k] * (256 - tx) + t11[k] * tx;
        // `top` can reach 65025 * 256, which fits an int, but a second factor of 256 passes 32
        // bits, hence the 64-bit products. The shift by 16 removes both weights again.
        c[k] = static_cast<int>((static_cast<int64_t>(top) * (256 - ty) + static_cast<int64_t>(bottom) * ty) >> 16);
      }
      if (c[3] <= 0) continue;
      const int a255 = c[3] / 255;
      // Too faint to recover a colour from: the division by a255 below would be by zero.
      if (a255 <= 0) continue;
      float a = static_cast<float>(c[3]) * (1.f / 65025.f) * st.opacity;
      if (ca) a *= ca[i] * (1.f / 255.f);
      alpha[i] = a;
      uint8_t* o = colors + 4 * i;
      // Undoes the premultiplication: colour 200 at alpha 128 is stored as 25600, and 25600 / 128
      // is 200. Because a255 is rounded down, the quotient can exceed 255 and is capped.
      for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::min(255, c[k] / a255));
    }
    BlendSpan(target_->Pixel(box.x0, y), alpha, colors, true, static_cast<int>(w));
  }
}

}  // namespace glorvin
