#pragma once
// Draws part of a straight-alpha ARGB8888 picture stretched over an upright rect of a 32-bit
// surface, sampled bilinearly and blended as SDL_BLENDMODE_BLEND blends. SDL stretches only the
// part of a copy inside the clip, from a source rect rounded to whole texels, so its pixels would
// depend on the clip; and a stretched copy kept for a picture whose size changes every frame (a
// pulse, a pop-in, a coin that flips) is a new texture every frame. Here every target pixel is
// worked out from the source rect, the target rect and its own position alone, whatever the clip,
// and nothing is made.

#include <SDL.h>

#include <cstdint>

namespace glorvin {

// Whether BlitScaled draws into `surface` (as CanBlitTurned: 32 bits, red, green, blue in the low three bytes, no
// lock).
bool CanBlitScaled(const SDL_Surface* surface);

// Stretches the texels `src` of the picture (`stride` pixels a row) over `dst`, drawing the pixels
// inside `clip`; every texel is multiplied by `tint`, as SDL's colour and alpha mods do. Texels
// are read only inside `src` (its edges are repeated), so a 9-slice piece takes nothing from its
// neighbours.
void BlitScaled(SDL_Surface* surface, const uint32_t* pixels, int stride, const SDL_Rect& src, const SDL_Rect& dst,
                const SDL_Rect& clip, SDL_Color tint = {255, 255, 255, 255});

// The pixels BlitScaled blends for `dst` (before tinting), all of them, into `out` (w x h, rows
// of w): blitting them 1:1 gives what blitting the picture scaled gives, pixel for pixel.
void ScalePixels(const uint32_t* pixels, int stride, const SDL_Rect& src, int w, int h, uint32_t* out);

}  // namespace glorvin
