#pragma once
// The cover program "Extension/Scratchers": "_BrushTex" (the cover texture) drawn over the
// surface's rect through "_MaskTex", the reveal mask stretched over the same rect: the cover shows
// where the mask is 0 and turns see-through in proportion to the mask elsewhere. The raw image's
// masked drawing is that program.

#include <memory>

#include "render/Image.h"
#include "render/RasterMask.h"

namespace glorvin {

class RawImage;

class ScratchersMaterial {
 public:
  static constexpr const char* SHADER = "Extension/Scratchers";

  ImagePtr brushTex;                          // "_BrushTex"
  std::shared_ptr<const RasterMask> maskTex;  // "_MaskTex"

  // The image draws with this program from now on.
  void Apply(RawImage& image) const;
};

}  // namespace glorvin
