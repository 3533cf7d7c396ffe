#pragma once
// The order things are drawn in, shared by the renderer and the hit tests:
//   1. sprite renderers (outside the UI layers), by sortingOrder, ties in tree order;
//   2. canvas layers (root canvases and canvases that override sorting), by sortingOrder, ties in
//      tree order; inside a layer, graphics in tree order (a node before its children, children
//      in sibling order), skipping the nested layers, which draw on their own.
// Each item carries what the walk gathered above it: the world matrix, the product of the
// canvas group alphas, whether the groups let hits through, and the clip of enclosing masks.

#include <vector>

#include "base/Affine.h"
#include "base/Rect.h"

namespace glorvin {

class Component;
class Node;
class Scene;

struct DrawOrderItem {
  Node* node = nullptr;
  Component* component = nullptr;  // a Graphic or a SpriteRenderer
  Affine world;
  Rect rect;        // the node's rect in its own space
  float alpha = 1;  // canvas groups
  bool blocksRaycasts = true;
  bool drawn = true;  // false for the graphic of a mask that hides its own graphic
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
};

struct DrawOrder {
  // Refills `out`; visits only active nodes and enabled components.
  static void Collect(Scene& scene, std::vector<DrawOrderItem>& out);
  // What the walk gives `node` itself: its world matrix and the clip its own graphics get.
  static DrawOrderItem Place(const Node& node);
};

}  // namespace glorvin
