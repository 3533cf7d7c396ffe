#pragma once
// A texture drawn over the rect (the part of it given by uvRect, in 0..1 with v up), optionally
// through a one-channel mask stretched over the same rect: the texture shows where the mask is 0
// and is revealed (transparent) where it is not, in proportion to the mask's value. This is the
// scratch card's cover.

#include <memory>

#include "base/Rect.h"
#include "render/Image.h"
#include "render/RasterMask.h"
#include "scene/Graphic.h"

namespace glorvin {

class RawImage final : public Graphic {
 public:
  RawImage() : Graphic(Kind::RawImage) {}

  ImagePtr texture;
  Rect uvRect{0, 0, 1, 1};
  std::shared_ptr<const RasterMask> mask;
};

}  // namespace glorvin
