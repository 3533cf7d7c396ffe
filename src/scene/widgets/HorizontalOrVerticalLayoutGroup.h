#pragma once
// Children in a row (horizontal) or a column (vertical, top down), `spacing` apart. Along the
// row, a child keeps its size, or takes its preferred size when the group controls that axis;
// spare room goes to children with childForceExpand (or a flexible LayoutElement) and otherwise
// shifts the whole row by childAlignment. Across the row, a controlled child takes the full
// width (with childForceExpand) or its preferred size, and is aligned by childAlignment.

#include "scene/widgets/LayoutGroup.h"

namespace glorvin {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  float PreferredSize(int axis) const override;
  void LayoutChildren(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  float ChildSize(const Node& child, int axis) const;

  bool vertical_;
};

}  // namespace glorvin
