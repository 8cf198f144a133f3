// One layout pass over the enabled canvases: every UI element of an active object, in draw order
// (canvases by sort order, then the hierarchy depth first), with its rectangle in screen pixels.
// Hit testing walks the same list from the top. The list is rebuilt before each use, since objects
// come and go between passes; its storage is kept, so a steady frame allocates nothing.
#pragma once

#include <span>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/UIElement.h"

namespace ih {

class Canvas;
class GameObject;

class UITree {
 public:
  // `canvases` in draw order, those drawn above the overlay last; a canvas below another canvas is drawn as
  // part of that one.
  void Layout(std::span<Canvas* const> canvases, Vec2 screenPixels);
  std::span<UIElement* const> elements() const { return elements_; }

  // The topmost element under the point that takes the pointer; null when the point is free.
  UIElement* HitTest(Vec2 pixels) const;
  void Paint(UIDrawList& out, const UIPaintContext& context) const;
  // The same split in two: the canvases under the overlay, and those drawn above it.
  void PaintBelowOverlay(UIDrawList& out, const UIPaintContext& context) const;
  void PaintAboveOverlay(UIDrawList& out, const UIPaintContext& context) const;

 private:
  void Visit(GameObject& obj, const Rect& parent, float scale);
  std::vector<UIElement*> elements_;
  size_t aboveOverlay_ = 0;  // index of the first element drawn above the overlay
};

}  // namespace ih
