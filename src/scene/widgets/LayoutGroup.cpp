/*
 * Collects the children a group may place, and writes one axis of a child's anchors, size and
 * position while leaving the other axis as it was.
 */
#include "scene/widgets/LayoutGroup.h"

#include "scene/Node.h"
#include "scene/widgets/LayoutUtility.h"

namespace glorvin {

std::vector<Node*> LayoutGroup::RectChildren() const {
  std::vector<Node*> out;
  for (const auto& child : GetNode().Children()) {
    if (child->ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*child)) out.push_back(child.get());
  }
  return out;
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float offset, float size) {
  // Read before the anchors change, since a stretched child's size depends on them.
  if (size < 0) size = axis == 0 ? child.Size().x : child.Size().y;
  Vec2 min = child.AnchorMin(), max = child.AnchorMax();
  Vec2 sizeDelta = child.SizeDelta();
  Vec2 pos = child.AnchoredPosition();
  const Vec2 pivot = child.Pivot();
  if (axis == 0) {
    min.x = max.x = 0;
    sizeDelta.x = size;
    pos.x = offset + size * pivot.x;
  } else {
    min.y = max.y = 1;
    sizeDelta.y = size;
    // Y grows upwards from the top anchor: offset 10, size 40 and pivot 0.5 give -30.
    pos.y = -offset - size * (1 - pivot.y);
  }
  child.SetAnchors(min, max);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(pos);
}

}  // namespace glorvin
