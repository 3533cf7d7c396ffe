#include "platform/sdl/ScaledBlit.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/TurnedBlit.h"

namespace glorvin {

namespace {

// Where a target pixel samples along one axis: texels first and first + 1 (both inside the
// source span), weighted by 256 - weight and weight.
struct Tap {
  int first = 0;
  int next = 0;
  uint32_t weight = 0;
};

// Pixel centres mapped onto texel centres: target pixel i of `to` samples at
// (i + 0.5) * from / to - 0.5 texels into the span [start, start + from).
Tap TapAt(int i, int start, int from, int to) {
  // In 1/256 texels, exact integer arithmetic, so every caller gets the same taps.
  const int64_t at = ((2 * static_cast<int64_t>(i) + 1) * from * 256 - static_cast<int64_t>(to) * 256) / (2 * to);
  Tap tap;
  if (at <= 0) {
    tap.first = tap.next = start;
    return tap;
  }
  const int whole = static_cast<int>(at >> 8);
  if (whole >= from - 1) {
    tap.first = tap.next = start + from - 1;
    return tap;
  }
  tap.first = start + whole;
  tap.next = tap.first + 1;
  tap.weight = static_cast<uint32_t>(at & 255);
  return tap;
}

// p (256 - w) + q w, per channel, two channels at a time.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
  if (w == 0 || p == q) return p;
  const uint32_t iw = 256 - w;
  const uint32_t rb = (((p & 0x00FF00FFu) * iw + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = ((p >> 8 & 0x00FF00FFu) * iw + (q >> 8 & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

// The picture at a target pixel, from the row's and the column's taps.
inline uint32_t Sample(const uint32_t* upper, const uint32_t* lower, const Tap& column, uint32_t rowWeight) {
  const uint32_t a = upper[column.first], b = upper[column.next];
  const uint32_t c = lower[column.first], d = lower[column.next];
  if ((a | b | c | d) < 0x01000000u) return 0;  // all four transparent
  return Lerp(Lerp(a, b, column.weight), Lerp(c, d, column.weight), rowWeight);
}

}  // namespace

void ScalePixels(const uint32_t* pixels, int stride, const SDL_Rect& src, int w, int h, uint32_t* out) {
  if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return;
  thread_local std::vector<Tap> columns;
  columns.resize(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) columns[static_cast<size_t>(x)] = TapAt(x, src.x, src.w, w);
  for (int y = 0; y < h; ++y, out += w) {
    const Tap row = TapAt(y, src.y, src.h, h);
    const uint32_t* upper = pixels + static_cast<size_t>(row.first) * stride;
    const uint32_t* lower = pixels + static_cast<size_t>(row.next) * stride;
    for (int x = 0; x < w; ++x) out[x] = Sample(upper, lower, columns[static_cast<size_t>(x)], row.weight);
  }
}

bool CanBlitScaled(const SDL_Surface* surface) { return CanBlitTurned(surface); }

void BlitScaled(SDL_Surface* surface, const uint32_t* pixels, int stride, const SDL_Rect& src, const SDL_Rect& dst,
                const SDL_Rect& clip, SDL_Color tint) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  const int x0 = std::max({0, clip.x, dst.x}), x1 = std::min({surface->w, clip.x + clip.w, dst.x + dst.w});
  const int y0 = std::max({0, clip.y, dst.y}), y1 = std::min({surface->h, clip.y + clip.h, dst.y + dst.h});
  if (x0 >= x1 || y0 >= y1) return;
  thread_local std::vector<Tap> columns;
  columns.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = TapAt(x - dst.x, src.x, src.w, dst.w);
  const bool tinted = Tinted(tint);
  const uint32_t alphaMask = surface->format->Amask;
  if (src.w == dst.w && src.h == dst.h) {
    // Unscaled: every tap falls on a texel centre.
    for (int y = y0; y < y1; ++y) {
      const uint32_t* in = pixels + static_cast<size_t>(src.y + y - dst.y) * stride + (src.x - dst.x);
      auto* out =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
      for (int x = x0; x < x1; ++x) {
        uint32_t p = in[x];
        if (p < 0x01000000u) continue;
        if (tinted) p = Tint(p, tint);
        if (p < 0x01000000u) continue;
        out[x] = BlendOver(out[x], p, alphaMask);
      }
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const Tap row = TapAt(y - dst.y, src.y, src.h, dst.h);
    const uint32_t* upper = pixels + static_cast<size_t>(row.first) * stride;
    const uint32_t* lower = pixels + static_cast<size_t>(row.next) * stride;
    auto* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    const Tap* column = columns.data();
    for (int x = x0; x < x1; ++x, ++column) {
      uint32_t p = Sample(upper, lower, *column, row.weight);
      if (p < 0x01000000u) continue;
      if (tinted) p = Tint(p, tint);
      if (p < 0x01000000u) continue;
      out[x] = BlendOver(out[x], p, alphaMask);
    }
  }
}

}  // namespace glorvin
