#pragma once
// Fills a rect of a 32-bit surface with a translucent colour, blended as SDL's software renderer
// blends a filled rect (SDL_BLENDMODE_BLEND), to the same values, in a loop the compiler can
// vectorise: SDL's own fill takes several times as long, which tells on a full-screen dimming.

#include <SDL.h>

namespace glorvin {

// Whether FillBlended fills `surface` (as CanBlitTurned: 32 bits, red, green, blue in the low three bytes, no lock).
bool CanFillBlended(const SDL_Surface* surface);

// Blends `color` over the pixels of `rect` (clipped to the surface); the alpha byte, when the
// surface has one, is blended as SDL blends it.
void FillBlended(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace glorvin
