/*
 * Copies a clipped rectangle of 32-bit pixels out of a surface into a tightly packed buffer, and
 * later copies back the part a caller asks for.
 */
#include "platform/sdl/StillScreen.h"

#include <algorithm>

namespace glorvin {

namespace {

// The pitch is in bytes and may exceed the row's pixels, hence the byte arithmetic.
uint32_t* Row(const SDL_Surface* surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
}

}  // namespace

void StillScreen::Capture(const SDL_Surface* surface, const RenderList& list, size_t last, const SDL_Rect& area) {
  const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  const int x1 = std::min(surface->w, area.x + area.w), y1 = std::min(surface->h, area.y + area.h);
  // An area wholly off the surface drops what was held before.
  if (x0 >= x1 || y0 >= y1) return Release();
  area_ = {x0, y0, x1 - x0, y1 - y0};
  pixels_.resize(static_cast<size_t>(area_.w) * area_.h);
  for (int y = y0; y < y1; ++y) {
    std::copy_n(Row(surface, y) + x0, area_.w, pixels_.data() + static_cast<size_t>(y - y0) * area_.w);
  }
  list_ = list;
  last_ = last;
}

// Call only while Held(): Release empties the pixels but leaves area_ as it was.
void StillScreen::Restore(SDL_Surface* surface, const SDL_Rect& within) const {
  const int x0 = std::max({0, area_.x, within.x}), y0 = std::max({0, area_.y, within.y});
  const int x1 = std::min({surface->w, area_.x + area_.w, within.x + within.w});
  const int y1 = std::min({surface->h, area_.y + area_.h, within.y + within.h});
  for (int y = y0; y < y1; ++y) {
    const uint32_t* from = pixels_.data() + static_cast<size_t>(y - area_.y) * area_.w + (x0 - area_.x);
    // The count is held at 0 when `within` misses the area sideways.
    std::copy_n(from, std::max(0, x1 - x0), Row(surface, y) + x0);
  }
}

void StillScreen::Release() {
  pixels_.clear();
  // Clearing alone would keep the buffer's memory.
  pixels_.shrink_to_fit();
  list_ = RenderList{};
}

}  // namespace glorvin
