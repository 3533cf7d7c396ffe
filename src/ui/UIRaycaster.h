#pragma once
// The hit-tester of a view that has a drawing layer of its own (UIView::SetOrderInLayer). Hits
// are ordered by the sorting order of the layers; this component answers that priority for its
// node, the sorting order of the canvas beside it.

#include "scene/Component.h"

namespace glorvin {

class UIRaycaster final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "UIRaycaster";

  // The sorting order of the canvas on the same node (0 without one).
  int SortOrderPriority() const;
};

}  // namespace glorvin
