#pragma once
// SDL 2.26's software renderer maps a texture onto a triangle with a 32-bit product of a texel
// coordinate and the triangle's area in its fixed point; on a large textured triangle (a card
// turned a little at 1080 x 1920) it overflows and reads outside the texture. Such triangles are
// cut into four at their edges' midpoints until each is small enough. The mapping is affine, so
// the pieces show the same picture, and the two halves of a quad have the same area, so they are
// cut alike and their shared edge gets the same new corners.

#include <SDL.h>

#include <vector>

namespace glorvin {

// How many times a triangle of `areaPixels` with texel coordinates up to `maxTexel` must be cut
// into four (0: it is drawn as it is).
int SplitDepth(double areaPixels, int maxTexel);

// Whether any triangle of `indices` over `vertices` needs cutting for a texture of that size.
bool NeedsSplit(const std::vector<SDL_Vertex>& vertices, const int* indices, int indexCount, int textureWidth,
                int textureHeight);

// Cuts the triangles that need it: new corners are appended to `vertices` and `out` receives the
// triangles, in their order, each large one replaced by its pieces.
void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, const int* indices, int indexCount, int textureWidth,
                         int textureHeight, std::vector<int>& out);

}  // namespace glorvin
