/*
 * Numbers the children that have a RectLayout in order and derives row and column from that
 * number.
 */
#include "frontend/IconGrid.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectLayout.h"

namespace game {

void IconGrid::Fields(ih::FieldVisitor& v) {
  v("columns", columns);
  v("cellSize", cellSize);
  v("spacing", spacing);
}

void IconGrid::Start() {
  Arrange();
}

void IconGrid::Arrange() {
  // Keeps the division and remainder below valid when `columns` is zero or negative.
  const int perRow = std::max(columns, 1);
  int cell = 0;
  for (ih::Transform* child : transform().children()) {
    ih::RectLayout* layout = child->gameObject().GetComponent<ih::RectLayout>();
    if (!layout) continue;
    const int column = cell % perRow;
    const int row = cell / perRow;
    ++cell;
    layout->anchorMin = layout->anchorMax = {0, 0};
    layout->pivot = {0.5f, 0.5f};
    // With the defaults, cell 6 is column 1, row 1, so its centre is 1 * (160 + 20) + 80 = 260 on
    // both axes.
    layout->anchoredPosition = {column * (cellSize.x + spacing.x) + cellSize.x / 2,
                                row * (cellSize.y + spacing.y) + cellSize.y / 2};
    const ih::Vec3 scale = child->localScale();
    layout->sizeDelta = {cellSize.x * scale.x, cellSize.y * scale.y};
  }
}

}  // namespace game
