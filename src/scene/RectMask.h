#pragma once
// Clips everything below the node to the node's rect (the screen-aligned box around it when the
// node is rotated), for drawing and for hits: list views and scroll areas.

#include "scene/Component.h"

namespace glorvin {

class RectMask final : public Component {
 public:
  RectMask() { AddTrait(ComponentTrait::Mask); }

  // Whether the node's own graphic is drawn (it takes hits either way).
  bool showMaskGraphic = true;
};

}  // namespace glorvin
