#pragma once
// The base of the layout groups: places the active children of its node (those that do not
// ignore layout) inside the node's rect minus the padding, aligned by childAlignment. A placed
// child is anchored at the group's top-left corner on that axis.

#include <vector>

#include "render/TextAnchor.h"
#include "scene/LayoutController.h"

namespace glorvin {

class Node;

class LayoutGroup : public LayoutController {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // What the group asks for along an axis: padding plus its children's arrangement.
  virtual float PreferredSize(int axis) const = 0;

 protected:
  std::vector<Node*> RectChildren() const;
  float PaddingNear(int axis) const { return axis == 0 ? padding.left : padding.top; }
  float PaddingTotal(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
  float Alignment(int axis) const { return axis == 0 ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment); }
  // Puts `child` `offset` units in from the group's left (x) or top (y) edge; a negative `size`
  // keeps the child's size.
  static void SetChildAlongAxis(Node& child, int axis, float offset, float size);
};

}  // namespace glorvin
