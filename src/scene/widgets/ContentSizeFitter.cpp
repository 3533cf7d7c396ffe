/*
 * Resizes the node along one axis per call to its minimum or preferred size, and leaves an
 * Unconstrained axis as it was.
 */
#include "scene/widgets/ContentSizeFitter.h"

#include "scene/Node.h"
#include "scene/widgets/LayoutUtility.h"

namespace glorvin {

void ContentSizeFitter::LayoutSelf(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  Node& node = GetNode();
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::MinSize(node, axis) : LayoutUtility::PreferredSize(node, axis);
  node.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace glorvin
