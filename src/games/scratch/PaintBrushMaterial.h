#pragma once
// The brush program "Extension/PaintBrush" with its properties. Pass 0 clears the target mask;
// pass 1 stamps "_BrushTex" into it:
//   centre   "_UV" + (0.5, 0.85): the point in the surface's rect, as fractions of its width from
//            the left edge and of its height from the bottom edge. Scratchers writes the pointer's
//            place minus those two offsets into "_UV"; the program adds them back, so the stamp
//            lands exactly under the pointer;
//   diameter "_Size", in the surface's layout units, over the target's texel size (the layout
//            units one mask pixel spans, as a shader reads its target's texel size);
//   value    brush texel x "_Color".r x "_Color".a (the mask has one channel, red), kept only where
//            it is more than the mask already holds.

#include <memory>

#include "base/Math.h"
#include "render/RasterMask.h"

namespace glorvin {

class PaintBrushMaterial {
 public:
  static constexpr const char* SHADER = "Extension/PaintBrush";
  static constexpr int PASS_CLEAR = 0;
  static constexpr int PASS_STAMP = 1;
  static constexpr float UV_OFFSET_X = 0.5f;
  static constexpr float UV_OFFSET_Y = 0.85f;

  std::shared_ptr<const RasterMask> brushTex;  // "_BrushTex"
  Color color;                                 // "_Color"
  float size = 0;                              // "_Size"
  Vec2 uv;                                     // "_UV" (its z and w are 0)

  struct Placement {
    float x = 0;  // mask pixels from the left
    float y = 0;  // mask pixels from the top row
    float diameter = 0;
  };
  // Where pass 1 puts the stamp in `target`, whose pixels span `texelSize` layout units.
  Placement StampPlacement(const RasterMask& target, float texelSize) const;

  void Blit(RasterMask& target, int pass, float texelSize) const;
};

}  // namespace glorvin
