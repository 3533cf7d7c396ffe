#pragma once
// Fades, disables and makes click-through a whole subtree: alpha multiplies the alpha of every
// graphic below (groups nest by multiplication), interactable = false disables the selectables
// below, blocksRaycasts = false lets pointers through the graphics below.

#include "scene/Component.h"

namespace glorvin {

class Node;

class CanvasGroup final : public Component {
 public:
  CanvasGroup() { AddTrait(ComponentTrait::CanvasGroup); }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up: groups above this one do not count.
  bool ignoreParentGroups = false;

  // Over the node and its ancestors: the product of the alphas, and whether all groups let the
  // selectables work and take hits.
  static float AlphaAt(const Node& node);
  static bool InteractableAt(const Node& node);
  static bool BlocksRaycastsAt(const Node& node);
};

}  // namespace glorvin
