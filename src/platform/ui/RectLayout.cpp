/*
 * Computes an object's rectangle from its parent's, leaving the stored one untouched.
 */
#include "platform/ui/RectLayout.h"

namespace ih {

Rect RectLayout::Resolve(const Rect& parent) const {
  const Vec2 lo = parent.min() + anchorMin * parent.size();
  const Vec2 hi = parent.min() + anchorMax * parent.size();
  // A strongly negative sizeDelta collapses the rectangle to zero, never to a negative size.
  const Vec2 size = glm::max(hi - lo + sizeDelta, Vec2(0));
  // In a 1280x720 parent, the header's button gets pivot point (640, 680) and top-left corner
  // (540, 620).
  const Vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  const Vec2 topLeft = pivotPoint - size * pivot;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

void RectLayout::Fields(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
}

}  // namespace ih
