#pragma once
// Source-over compositing onto straight-alpha RGBA pixels, the one way the painter writes them.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/Math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glorvin::painter_detail {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

inline int Channel(float unit) { return static_cast<int>(std::clamp(unit, 0.f, 1.f) * 255.f + 0.5f); }

// A colour ready for compositing; `packed` is its opaque pixel.
struct Source {
  int r, g, b;
  float a;
  uint32_t packed;
};

inline Source MakeSource(Color c) {
  Source s{Channel(c.r), Channel(c.g), Channel(c.b), std::clamp(c.a, 0.f, 1.f), 0};
  const uint8_t px[4] = {static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g), static_cast<uint8_t>(s.b), 255};
  std::memcpy(&s.packed, px, 4);
  return s;
}

// The alphas (0..1) of `n` RGBA pixels times `opacity`, for drawing an image's own pixels.
inline void PixelAlphas(const uint8_t* pixels, int n, float opacity, float* alpha) {
  for (int i = 0; i < n; ++i) alpha[i] = pixels[4 * i + 3] == 0 ? 0.f : pixels[4 * i + 3] * (1.f / 255.f) * opacity;
}

// Source-over onto a straight-alpha pixel; colour channels in 0..255, alpha in 0..1. Most
// targets are opaque where they are painted over, which allows a pure integer mix.
[[gnu::always_inline]] inline void BlendPixel(uint8_t* d, int r, int g, int b, float a) {
  if (a <= 0.f) return;
  if (a >= 0.999f) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = 255;
    return;
  }
  if (d[3] == 255) {
    const int k = static_cast<int>(a * 256.f + 0.5f);
    d[0] = static_cast<uint8_t>(d[0] + (((r - d[0]) * k + 128) >> 8));
    d[1] = static_cast<uint8_t>(d[1] + (((g - d[1]) * k + 128) >> 8));
    d[2] = static_cast<uint8_t>(d[2] + (((b - d[2]) * k + 128) >> 8));
    return;
  }
  if (d[3] == 0) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = static_cast<uint8_t>(a * 255.f + 0.5f);
    return;
  }
  const float da = static_cast<float>(d[3]) * (1.f / 255.f);
  const float oa = a + da * (1.f - a);
  const float k = a / oa;
  d[3] = static_cast<uint8_t>(oa * 255.f + 0.5f);
  // Both ends lie in 0..255, so the mix does too: no clamping needed.
  d[0] = static_cast<uint8_t>(d[0] + (r - d[0]) * k + 0.5f);
  d[1] = static_cast<uint8_t>(d[1] + (g - d[1]) * k + 0.5f);
  d[2] = static_cast<uint8_t>(d[2] + (b - d[2]) * k + 0.5f);
}

// Source-over of a span of `n` pixels at `d`, exactly BlendPixel on each: pixel i takes the
// colour `src + 4 * i` (r, g, b; `perPixel` false gives every pixel the colour at `src`) at
// alpha[i] (0..1). Groups of four pixels over an opaque or an empty destination, the common
// cases, are blended together in vector registers with the same integer arithmetic. Defined in
// the header so that each caller has it inlined for its own kind of colour.
inline void BlendSpan(uint8_t* d, const float* alpha, const uint8_t* src, bool perPixel, int n) {
  int i = 0;
#if defined(__SSE2__)
  uint32_t one;
  std::memcpy(&one, src, 4);
  const __m128i single = _mm_set1_epi32(static_cast<int>(one));
  const __m128 zero = _mm_setzero_ps();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i byte = _mm_set1_epi32(0xFF);
  for (; i + 4 <= n; i += 4) {
    const __m128 a = _mm_loadu_ps(alpha + i);
    const __m128 draw = _mm_cmpgt_ps(a, zero);
    if (_mm_movemask_ps(draw) == 0) continue;
    uint8_t* p = d + 4 * i;
    const __m128 opaqueLanes = _mm_cmpge_ps(a, _mm_set1_ps(0.999f));
    if (_mm_movemask_ps(opaqueLanes) == 0xF) {
      const __m128i s = perPixel ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)) : single;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(s, alphaBits));
      continue;
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i dstAlpha = _mm_srli_epi32(dst, 24);
    const bool full = _mm_movemask_epi8(_mm_cmpeq_epi32(dstAlpha, byte)) == 0xFFFF;
    const bool empty = _mm_movemask_epi8(_mm_cmpeq_epi32(dstAlpha, _mm_setzero_si128())) == 0xFFFF;
    if (!full && !empty) {
      for (int j = i; j < i + 4; ++j) {
        const uint8_t* s = perPixel ? src + 4 * j : src;
        BlendPixel(d + 4 * j, s[0], s[1], s[2], alpha[j]);
      }
      continue;
    }
    const __m128i s = perPixel ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)) : single;
    const __m128i rgb = _mm_andnot_si128(alphaBits, s);
    __m128i mixed;
    if (full) {
      // d + (((s - d) * k + 128) >> 8) per channel; the products fit madd's 16-bit halves.
      const __m128i k = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(256.f)), _mm_set1_ps(0.5f)));
      mixed = alphaBits;
      for (int shift = 0; shift < 24; shift += 8) {
        const __m128i dc = _mm_and_si128(_mm_srli_epi32(dst, shift), byte);
        const __m128i sc = _mm_and_si128(_mm_srli_epi32(s, shift), byte);
        const __m128i step =
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_sub_epi32(sc, dc), k), _mm_set1_epi32(128)), 8);
        mixed = _mm_or_si128(mixed, _mm_slli_epi32(_mm_add_epi32(dc, step), shift));
      }
    } else {
      const __m128i a8 = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
      mixed = _mm_or_si128(rgb, _mm_slli_epi32(a8, 24));
    }
    const __m128i opaque = _mm_castps_si128(opaqueLanes);
    const __m128i drawn = _mm_castps_si128(draw);
    __m128i out = _mm_or_si128(_mm_and_si128(opaque, _mm_or_si128(rgb, alphaBits)), _mm_andnot_si128(opaque, mixed));
    out = _mm_or_si128(_mm_and_si128(drawn, out), _mm_andnot_si128(drawn, dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
  }
#endif
  for (; i < n; ++i) {
    const uint8_t* s = perPixel ? src + 4 * i : src;
    BlendPixel(d + 4 * i, s[0], s[1], s[2], alpha[i]);
  }
}

}  // namespace glorvin::painter_detail
