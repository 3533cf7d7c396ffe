#pragma once
// A component that takes part in the layout pass (layout groups, content size fitters). The scene
// runs the pass axis by axis, x first, so heights may depend on widths (wrapped text):
//   LayoutSelf(axis)      nodes below first: a node sets its own size (a fitter);
//   LayoutChildren(axis)  nodes above first: a node places and sizes its children (a group).

#include "scene/Component.h"

namespace glorvin {

class LayoutController : public Component {
 public:
  LayoutController() { AddTrait(ComponentTrait::Layout); }

  virtual void LayoutSelf(int) {}
  virtual void LayoutChildren(int) {}
};

}  // namespace glorvin
