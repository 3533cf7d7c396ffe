#pragma once
// What a node asks of a layout, per axis (0 = x, 1 = y), in its own units. The preferred size is
// the LayoutElement's when set, otherwise the largest of what its layout group, text and image ask
// (0 for a node with none of them). The minimum size is the LayoutElement's, else the preferred.

namespace glorvin {

class Node;

struct LayoutUtility {
  static float PreferredSize(const Node& node, int axis);
  static float MinSize(const Node& node, int axis);
  static float FlexibleSize(const Node& node, int axis);
  static bool IgnoresLayout(const Node& node);
};

}  // namespace glorvin
