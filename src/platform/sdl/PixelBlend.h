#pragma once
// One texel over one pixel of a 32-bit surface, as SDL_BLENDMODE_BLEND blends a texture and its
// colour and alpha mods tint it: shared by the blitters that draw pictures straight into the target.

#include <SDL.h>

#include <cstdint>

namespace glorvin {

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline bool Tinted(SDL_Color tint) { return tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255; }

// A straight-alpha ARGB texel multiplied by `tint`.
inline uint32_t Tint(uint32_t p, SDL_Color tint) {
  return Div255((p >> 24) * tint.a) << 24 | Div255((p >> 16 & 0xFF) * tint.r) << 16 |
         Div255((p >> 8 & 0xFF) * tint.g) << 8 | Div255((p & 0xFF) * tint.b);
}

// The straight-alpha ARGB texel `p` blended over `d`; `alphaMask` is the surface's (0 when it has no alpha).
inline uint32_t BlendOver(uint32_t d, uint32_t p, uint32_t alphaMask) {
  const uint32_t a = p >> 24;
  if (a == 255) return p | alphaMask;
  const uint32_t na = 255 - a;
  const uint32_t r = Div255((p >> 16 & 0xFF) * a + (d >> 16 & 0xFF) * na);
  const uint32_t g = Div255((p >> 8 & 0xFF) * a + (d >> 8 & 0xFF) * na);
  const uint32_t b = Div255((p & 0xFF) * a + (d & 0xFF) * na);
  const uint32_t da = alphaMask ? a + Div255((d >> 24) * na) : 0;
  return da << 24 | r << 16 | g << 8 | b;
}

}  // namespace glorvin
