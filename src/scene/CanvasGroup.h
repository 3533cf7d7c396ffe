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

  // Whether every group over the node and its ancestors lets the selectables work.
  static bool InteractableAt(const Node& node);
};

}  // namespace glorvin
