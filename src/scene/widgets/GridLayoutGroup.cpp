/*
 * Arranges children in equal cells, one axis per call. GridSize settles the column and row counts,
 * which PreferredSize turns into a size request and LayoutChildren into positions. With the
 * flexible constraint the counts come from the node's current rect, so the rect has to be sized
 * along startAxis before the other axis is measured.
 */
#include "scene/widgets/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"

namespace glorvin {

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const {
  const int fixed = std::max(1, constraintCount);
  const int n = std::max(count, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      rows = (n + columns - 1) / columns;
      return;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = (n + rows - 1) / rows;
      return;
    case Constraint::Flexible: break;
  }
  const Vec2 size = GetNode().Size();
  if (startAxis == Axis::Horizontal) {
    const float width = size.x - PaddingTotal(0);
    // N cells need only N - 1 gaps, so one gap is added before dividing: a width of 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3 columns. The small extra keeps an exact fit from
    // rounding down.
    columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    columns = std::min(columns, n);
    rows = (n + columns - 1) / columns;
  } else {
    const float height = size.y - PaddingTotal(1);
    rows = std::max(1, static_cast<int>(std::floor((height + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    rows = std::min(rows, n);
    columns = (n + rows - 1) / rows;
  }
}

float GridLayoutGroup::PreferredSize(int axis) const {
  const int count = static_cast<int>(RectChildren().size());
  if (count == 0) return PaddingTotal(axis);
  int columns = 0, rows = 0;
  // Only the start axis is estimated, 7 children giving 3 columns; GridSize here would make the
  // request depend on the very width it is meant to decide.
  if (constraint == Constraint::Flexible && axis == (startAxis == Axis::Horizontal ? 0 : 1)) {
    // Asked before the rect is known: a square-ish arrangement.
    columns = rows = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  } else {
    GridSize(count, columns, rows);
  }
  return axis == 0 ? PaddingTotal(0) + columns * cellSize.x + (columns - 1) * spacing.x
                   : PaddingTotal(1) + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::LayoutChildren(int axis) {
  const auto children = RectChildren();
  if (children.empty()) return;
  int columns = 0, rows = 0;
  GridSize(static_cast<int>(children.size()), columns, rows);
  const Vec2 size = GetNode().Size();
  const float cell = axis == 0 ? cellSize.x : cellSize.y;
  const float gap = axis == 0 ? spacing.x : spacing.y;
  const int cells = axis == 0 ? columns : rows;
  const float block = cells * cell + (cells - 1) * gap;
  const float available = (axis == 0 ? size.x : size.y) - PaddingTotal(axis);
  // The alignment decides how much of the leftover room goes before the block: none at 0, half at
  // 0.5.
  const float start = PaddingNear(axis) + (available - block) * Alignment(axis);
  const bool flip = axis == 0 ? (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight)
                              : (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight);
  for (size_t i = 0; i < children.size(); ++i) {
    const int k = static_cast<int>(i);
    const int column = startAxis == Axis::Horizontal ? k % columns : k / rows;
    const int row = startAxis == Axis::Horizontal ? k / columns : k % rows;
    int index = axis == 0 ? column : row;
    // Mirrors the index: with 3 columns, the first child lands in column 2.
    if (flip) index = cells - 1 - index;
    SetChildAlongAxis(*children[i], axis, start + index * (cell + gap), cell);
  }
}

}  // namespace glorvin
