#pragma once
// The base of what draws under a canvas and takes pointer hits: images, raw images and texts.
// The colour drawn is color * stateTint (a selectable's press or disabled tint) * the alpha of
// the canvas groups above.

#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class Graphic : public Component {
 public:
  enum class Kind { Image, RawImage, Text };

  explicit Graphic(Kind kind) : kind_(kind) { AddTrait(ComponentTrait::Graphic); }

  Kind GraphicKind() const { return kind_; }

  Color color;
  // Counts in hit tests (its pointers go to the nearest handler above it).
  bool raycastTarget = true;
  Color stateTint;

  Color TintedColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
  }

 private:
  Kind kind_;
};

}  // namespace glorvin
