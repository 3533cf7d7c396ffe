#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/ClipMask.h"
#include "art/Flattening.h"
#include "art/Painter.h"
#include "art/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glorvin {

using namespace painter_detail;

namespace {

// Gradients are looked up in a table of this many colours along their stops.
constexpr int LUT_SIZE = 512;

struct GradientLut {
  std::array<Source, LUT_SIZE> entries;
  explicit GradientLut(const Paint& paint) {
    for (int i = 0; i < LUT_SIZE; ++i) entries[i] = MakeSource(paint.At(static_cast<float>(i) / (LUT_SIZE - 1)));
  }
};

inline int LutIndex(float t) {
  t = t > 0 ? (t < 1 ? t : 1) : 0;  // NaN -> 0
  return static_cast<int>(t * (LUT_SIZE - 1) + 0.5f);
}

// The gradient entries of columns x0 .. x1 - 1 of a radial gradient whose parameter space point
// is g0 at column 0 and moves by `step` per column.
void RadialIndices(int* out, int x0, int x1, Vec2 g0, Vec2 step, float invRadius) {
  int i = x0;
#if defined(__SSE2__)
  const __m128 gx = _mm_set1_ps(g0.x), gy = _mm_set1_ps(g0.y), sx = _mm_set1_ps(step.x), sy = _mm_set1_ps(step.y);
  const __m128 inv = _mm_set1_ps(invRadius), one = _mm_set1_ps(1.f), last = _mm_set1_ps(LUT_SIZE - 1);
  const __m128 half = _mm_set1_ps(0.5f);
  for (; i + 4 <= x1; i += 4) {
    const __m128 fi = _mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3));
    const __m128 x = _mm_add_ps(gx, _mm_mul_ps(sx, fi));
    const __m128 y = _mm_add_ps(gy, _mm_mul_ps(sy, fi));
    __m128 t = _mm_mul_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y))), inv);
    t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), one);  // max gives its second operand for NaN: 0
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(t, last), half)));
  }
#endif
  for (; i < x1; ++i) {
    const Vec2 g = g0 + step * static_cast<float>(i);
    out[i] = LutIndex(g.Length() * invRadius);
  }
}

}  // namespace

void Painter::FillDevice(const Path& device, const Paint& paint, const Affine& paintToDevice) {
  const PixelBox box = DeviceBox(device, 0);
  if (box.Empty()) return;
  const State& st = state_.back();
  const ClipMask* clip = st.clip.get();
  const float opacity = st.opacity;
  const size_t w = static_cast<size_t>(box.W());
  spanAlpha_.resize(w);
  float* alpha = spanAlpha_.data();
  // The alphas of one covered run of a row (the colour's own times the opacity, by coverage and
  // clip), then one blend; `colorAlpha` and `colors` are per column when the colour varies.
  auto blend = [&](int y, int x0, int x1, const float* m, float oneAlpha, const float* colorAlpha,
                   const uint8_t* colors, bool perPixel) {
    for (int i = x0; i < x1; ++i) alpha[i] = m[i] > 0.f ? (perPixel ? colorAlpha[i] : oneAlpha) * m[i] : 0.f;
    if (clip) clip->Apply(box.x0 + x0, y, alpha + x0, x1 - x0);
    BlendSpan(target_->Pixel(box.x0 + x0, y), alpha + x0, perPixel ? colors + 4 * x0 : colors, perPixel, x1 - x0);
  };

  if (paint.kind == Paint::Kind::Solid) {
    const Source src = MakeSource(paint.color);
    const float oneAlpha = src.a * opacity;
    coverage_.ScanRows(device, box, [&](int y, int x0, int x1, const float* m) {
      blend(y, x0, x1, m, oneAlpha, nullptr, reinterpret_cast<const uint8_t*>(&src.packed), false);
    });
    return;
  }

  const GradientLut lut(paint);
  std::array<float, LUT_SIZE> lutAlpha;
  for (int k = 0; k < LUT_SIZE; ++k) lutAlpha[k] = lut.entries[k].a * opacity;
  spanColorAlpha_.resize(w);
  spanColors_.resize(w);
  spanIndex_.resize(w);
  float* colorAlpha = spanColorAlpha_.data();
  uint32_t* colors = spanColors_.data();
  int* index = spanIndex_.data();
  auto gather = [&](int x0, int x1) {
    for (int i = x0; i < x1; ++i) {
      colors[i] = lut.entries[index[i]].packed;
      colorAlpha[i] = lutAlpha[index[i]];
    }
  };
  const Affine toGradient = (paintToDevice * paint.space).Inverse();
  const Vec2 step{toGradient.a, toGradient.b};
  if (paint.kind == Paint::Kind::Linear) {
    // Along a row the parameter of a linear gradient grows by a fixed step.
    const Vec2 axis = paint.to - paint.from;
    const float axisLen2 = std::max(Dot(axis, axis), 1e-12f);
    const float tStep = Dot(step, axis) / axisLen2;
    coverage_.ScanRows(device, box, [&](int y, int x0, int x1, const float* m) {
      const Vec2 g = toGradient.Apply({box.x0 + x0 + 0.5f, y + 0.5f});
      const float t0 = Dot(g - paint.from, axis) / axisLen2 - static_cast<float>(x0) * tStep;
      // A gradient that does not change along the row (the common top-to-bottom one) is one
      // colour per row.
      if (std::fabs(tStep) * static_cast<float>(x1 - x0) < 0.5f / LUT_SIZE) {
        const int k = LutIndex(t0 + static_cast<float>(x0) * tStep);
        blend(y, x0, x1, m, lutAlpha[k], nullptr, reinterpret_cast<const uint8_t*>(&lut.entries[k].packed), false);
        return;
      }
      for (int i = x0; i < x1; ++i) index[i] = LutIndex(t0 + static_cast<float>(i) * tStep);
      gather(x0, x1);
      blend(y, x0, x1, m, 0, colorAlpha, reinterpret_cast<const uint8_t*>(colors), true);
    });
    return;
  }
  const float invRadius = 1.f / std::max(paint.radius, 1e-6f);
  coverage_.ScanRows(device, box, [&](int y, int x0, int x1, const float* m) {
    const Vec2 g0 = toGradient.Apply({box.x0 + 0.5f, y + 0.5f}) - paint.center;
    RadialIndices(index, x0, x1, g0, step, invRadius);
    gather(x0, x1);
    blend(y, x0, x1, m, 0, colorAlpha, reinterpret_cast<const uint8_t*>(colors), true);
  });
}

void Painter::Fill(const Path& path, const Paint& paint) {
  const Affine& m = Transform();
  FillDevice(path.Transformed(m), paint, m);
}

void Painter::Stroke(const Path& path, float width, const Paint& paint) {
  if (width <= 0) return;
  const Affine& m = Transform();
  FillDevice(StrokeOutline(path, width).Transformed(m), paint, m);
}

}  // namespace glorvin
