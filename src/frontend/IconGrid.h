// Lays out the children of its object (the level icons) in rows of `columns` cells from the top-left
// corner of its rectangle, before the first frame. A child is centred in its cell at the cell's size
// times the child's local scale, since canvases size elements by their rectangles, not by their scale.
#pragma once

#include "platform/core/Component.h"

namespace game {

class IconGrid : public ih::Component {
 public:
  int columns = 5;
  ih::Vec2 cellSize{160, 160};
  ih::Vec2 spacing{20, 20};

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  // Places every child that has a RectLayout.
  void Arrange();
};

}  // namespace game
