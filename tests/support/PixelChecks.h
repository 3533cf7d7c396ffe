#pragma once
// What the render tests look for in a saved frame.

#include <cstddef>

#include "render/Image.h"

namespace glorvin::test {

// The colours (red, green, blue) of every `step`-th pixel in both directions: a drawn screen has
// many (art, text, shading), a blank or single-colour frame few.
size_t DistinctColours(const Image& image, int step = 4);

}  // namespace glorvin::test
