#pragma once
// A drawing layer. A root canvas (one with no canvas above it) is placed on the screen by the
// scene (and scaled by its CanvasScaler); a nested canvas draws with the layer it sits in unless
// overrideSorting gives it its own sortingOrder. Layers draw in ascending sortingOrder, ties in
// tree order; hits are tested in the reverse order.

#include "scene/Component.h"

namespace glorvin {

class Canvas final : public Component {
 public:
  Canvas() { AddTrait(ComponentTrait::Canvas); }

  bool overrideSorting = false;
  int sortingOrder = 0;

  // No enabled canvas on an ancestor.
  bool IsRootCanvas() const;
  // Starts a layer of its own: a root canvas, or one that overrides the sorting.
  bool IsLayer() const { return overrideSorting || IsRootCanvas(); }
  // The sorting order its content draws with.
  int EffectiveSortingOrder() const;
};

}  // namespace glorvin
