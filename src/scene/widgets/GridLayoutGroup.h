#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
// The number of columns comes from the constraint: fixed columns, fixed rows, or as many as fit
// the width (flexible).

#include "base/Math.h"
#include "scene/widgets/LayoutGroup.h"

namespace glorvin {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  float PreferredSize(int axis) const override;
  void LayoutChildren(int axis) override;

  // Columns and rows for `count` children in the current rect.
  void GridSize(int count, int& columns, int& rows) const;
};

}  // namespace glorvin
