// Places an object's rectangle inside its parent's (the parent's RectLayout, or the whole canvas).
// Coordinates are canvas units with y downward: anchor (0, 0) is the parent's top-left corner and
// (1, 1) its bottom-right. The anchors mark a region of the parent; `sizeDelta` is how much larger
// the rectangle is than that region, and `anchoredPosition` moves its pivot from the anchors' pivot point.
//   fixed 200x60 button centred 40 units above the bottom: anchors (0.5, 1), pivot (0.5, 1),
//   anchoredPosition (0, -40), sizeDelta (200, 60);  stretched over the parent: anchors (0,0)-(1,1),
//   sizeDelta 0.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace ih {

class RectLayout : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  Rect Resolve(const Rect& parent) const;
  // Rectangle in canvas units from the last layout pass.
  const Rect& rect() const { return rect_; }

  void Fields(FieldVisitor& v) override;

 private:
  friend class UITree;
  Rect rect_;
};

}  // namespace ih
