#include "platform/sdl/TurnedBlit.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/PixelBlend.h"

namespace glorvin {

namespace {

// The pixel centres x + 0.5 of [x0, x1) where 0 <= k (x + 0.5) + m < limit, narrowed in place.
void Narrow(double k, double m, double limit, int& x0, int& x1) {
  if (std::fabs(k) < 1e-12) {
    if (m < 0 || m >= limit) x1 = x0;
    return;
  }
  double lo = (0 - m) / k - 0.5, hi = (limit - m) / k - 0.5;
  if (lo > hi) std::swap(lo, hi);
  x0 = std::max(x0, static_cast<int>(std::ceil(lo)));
  x1 = std::min(x1, static_cast<int>(std::floor(hi)) + 1);
}

}  // namespace

bool CanBlitTurned(const SDL_Surface* surface) {
  return surface && surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface) &&
         surface->format->Rmask == 0x00FF0000 && surface->format->Gmask == 0x0000FF00 &&
         surface->format->Bmask == 0x000000FF;
}

void BlitTurned(SDL_Surface* surface, const uint32_t* pixels, int width, int height, int stride,
                const SDL_FPoint corners[4], const SDL_Rect& clip, SDL_Color tint) {
  const bool tinted = Tinted(tint);
  if (width <= 0 || height <= 0) return;
  // Texel (s, t) lands at o + s ex + t ey; inverted for window pixel centres.
  const double ox = corners[0].x, oy = corners[0].y;
  const double exx = (corners[1].x - ox) / width, exy = (corners[1].y - oy) / width;
  const double eyx = (corners[3].x - ox) / height, eyy = (corners[3].y - oy) / height;
  const double det = exx * eyy - eyx * exy;
  if (std::fabs(det) < 1e-12) return;
  // s = ia (x - ox) + ic (y - oy), t = ib (x - ox) + id (y - oy)
  const double ia = eyy / det, ic = -eyx / det, ib = -exy / det, id = exx / det;

  double minX = ox, maxX = ox, minY = oy, maxY = oy;
  for (int i = 1; i < 4; ++i) {
    minX = std::min<double>(minX, corners[i].x), maxX = std::max<double>(maxX, corners[i].x);
    minY = std::min<double>(minY, corners[i].y), maxY = std::max<double>(maxY, corners[i].y);
  }
  const int cx0 = std::max({0, clip.x, static_cast<int>(std::floor(minX))});
  const int cx1 = std::min({surface->w, clip.x + clip.w, static_cast<int>(std::ceil(maxX)) + 1});
  const int cy0 = std::max({0, clip.y, static_cast<int>(std::floor(minY))});
  const int cy1 = std::min({surface->h, clip.y + clip.h, static_cast<int>(std::ceil(maxY)) + 1});
  const uint32_t alphaMask = surface->format->Amask;
  for (int y = cy0; y < cy1; ++y) {
    const double py = y + 0.5 - oy;
    // s and t along the row, as k (x + 0.5) + m.
    const double sm = ic * py - ia * ox, tm = id * py - ib * ox;
    int x0 = cx0, x1 = cx1;
    Narrow(ia, sm, width, x0, x1);
    Narrow(ib, tm, height, x0, x1);
    if (x0 >= x1) continue;
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    // 16.16 fixed point along the span.
    const double sx = ia * (x0 + 0.5) + sm, tx = ib * (x0 + 0.5) + tm;
    int64_t s = std::llround(sx * 65536), t = std::llround(tx * 65536);
    const int64_t ds = std::llround(ia * 65536), dt = std::llround(ib * 65536);
    for (int x = x0; x < x1; ++x, s += ds, t += dt) {
      const int si = std::clamp(static_cast<int>(s >> 16), 0, width - 1);
      const int ti = std::clamp(static_cast<int>(t >> 16), 0, height - 1);
      uint32_t p = pixels[static_cast<size_t>(ti) * stride + si];
      if (p < 0x01000000) continue;  // transparent, tinted or not
      if (tinted) p = Tint(p, tint);
      if (p < 0x01000000) continue;
      row[x] = BlendOver(row[x], p, alphaMask);
    }
  }
}

}  // namespace glorvin
