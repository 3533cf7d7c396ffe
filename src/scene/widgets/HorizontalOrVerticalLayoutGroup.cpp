/*
 * Measures and places children in one line, with vertical_ deciding which axis runs along it.
 * Along the line, sizes add up and spare room is shared out; across it, each child is handled on
 * its own. The size request and the placement both start from ChildSize.
 */
#include "scene/widgets/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "scene/Node.h"
#include "scene/widgets/LayoutUtility.h"

namespace glorvin {

float HorizontalOrVerticalLayoutGroup::ChildSize(const Node& child, int axis) const {
  if (Controls(axis)) return LayoutUtility::PreferredSize(child, axis);
  return axis == 0 ? child.Size().x : child.Size().y;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  const auto children = RectChildren();
  const bool along = (axis == 1) == vertical_;
  float total = 0;
  for (const Node* c : children) total = along ? total + ChildSize(*c, axis) : std::max(total, ChildSize(*c, axis));
  // The empty check matters because size() is unsigned, and 0 - 1 would wrap to a huge count.
  if (along && !children.empty()) total += spacing * (children.size() - 1);
  return total + PaddingTotal(axis);
}

void HorizontalOrVerticalLayoutGroup::LayoutChildren(int axis) {
  auto children = RectChildren();
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const Vec2 size = GetNode().Size();
  const float available = (axis == 0 ? size.x : size.y) - PaddingTotal(axis);
  const float align = Alignment(axis);

  if ((axis == 1) != vertical_) {
    for (Node* c : children) {
      float s = ChildSize(*c, axis);
      if (Controls(axis)) s = Expands(axis) ? available : std::min(s, available);
      SetChildAlongAxis(*c, axis, PaddingNear(axis) + (available - s) * align, Controls(axis) ? s : -1);
    }
    return;
  }

  std::vector<float> sizes, flex;
  float used = spacing * (children.size() - 1);
  float flexTotal = 0;
  for (Node* c : children) {
    sizes.push_back(ChildSize(*c, axis));
    float f = LayoutUtility::FlexibleSize(*c, axis);
    if (Expands(axis)) f = std::max(f, 1.0f);
    flex.push_back(f);
    used += sizes.back();
    flexTotal += f;
  }
  const float surplus = available - used;
  const bool share = surplus > 0 && flexTotal > 0;
  // When nobody takes the surplus, the whole line shifts instead. A negative surplus is never
  // shared, so children overflow rather than shrink.
  float pos = PaddingNear(axis) + (share ? 0 : surplus * align);
  for (size_t i = 0; i < children.size(); ++i) {
    // With 300 available, sizes 50 and 80, spacing 10 and flex 1 and 3, the surplus of 160 splits
    // into 40 and 120, giving slots of 90 and 200.
    const float slot = share ? sizes[i] + surplus * flex[i] / flexTotal : sizes[i];
    if (Controls(axis)) {
      SetChildAlongAxis(*children[i], axis, pos, slot);
    } else {
      SetChildAlongAxis(*children[i], axis, pos + (slot - sizes[i]) * align, -1);
    }
    pos += slot + spacing;
  }
}

}  // namespace glorvin
