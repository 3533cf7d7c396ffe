#include "platform/sdl/BlendFill.h"

#include <algorithm>
#include <cstdint>

#include "platform/sdl/TurnedBlit.h"

namespace glorvin {

namespace {

// x / 255 rounded down, for x up to 255 * 255, as SDL's fill divides.
inline uint32_t Div255Down(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

bool CanFillBlended(const SDL_Surface* surface) { return CanBlitTurned(surface); }

void FillBlended(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
  const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  const int x1 = std::min(surface->w, rect.x + rect.w), y1 = std::min(surface->h, rect.y + rect.h);
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t a = color.a, inva = 255 - a;
  // The colour is weighted by its alpha once, as SDL does before it fills.
  const uint32_t r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
  const bool alpha = surface->format->Amask != 0;
  if (a == 255) {
    // Nothing shows through: the same bytes as the blend below gives, written as they are.
    const uint32_t value = (alpha ? 0xFF000000u : 0) | r << 16 | g << 8 | b;
    for (int y = y0; y < y1; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
      std::fill(row + x0, row + x1, value);
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    for (int x = x0; x < x1; ++x) {
      const uint32_t d = row[x];
      const uint32_t pr = Div255Down((d >> 16 & 0xFF) * inva) + r;
      const uint32_t pg = Div255Down((d >> 8 & 0xFF) * inva) + g;
      const uint32_t pb = Div255Down((d & 0xFF) * inva) + b;
      const uint32_t pa = alpha ? Div255Down((d >> 24) * inva) + a : 0;
      row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
    }
  }
}

}  // namespace glorvin
