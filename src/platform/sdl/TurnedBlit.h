#pragma once
// Draws a straight-alpha ARGB8888 picture, turned and scaled by an affine map, into a 32-bit
// XRGB/ARGB surface, blended as SDL_BLENDMODE_BLEND blends and sampled at the nearest texel. SDL's
// software renderer draws such a quad as textured triangles at some 20 ns a pixel; this walks each
// row's span once, a few times faster, which is what makes a turned layer cheap.

#include <SDL.h>

#include <cstdint>

namespace glorvin {

// Whether BlitTurned draws into `surface` (32 bits a pixel, red, green, blue in the low three bytes, no lock).
bool CanBlitTurned(const SDL_Surface* surface);

// `corners` are where the picture's upper left, upper right, lower right and lower left corners
// land in the surface; only the pixels inside `clip` are drawn. `stride` is the picture's row
// length in pixels; every texel is multiplied by `tint`, as SDL's colour and alpha mods do.
void BlitTurned(SDL_Surface* surface, const uint32_t* pixels, int width, int height, int stride,
                const SDL_FPoint corners[4], const SDL_Rect& clip, SDL_Color tint = {255, 255, 255, 255});

}  // namespace glorvin
