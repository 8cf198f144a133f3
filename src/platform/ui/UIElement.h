// Base of the components a canvas lays out and draws (panels, text, images, controls). The layout pass
// gives each one its rectangle in screen pixels for the frame; drawing and hit testing follow the
// hierarchy (later drawn = on top).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIDrawList.h"

namespace ih {

class UIControl;
class Text;

// What the pointer is doing to the controls this frame, for their look.
struct UIPaintContext {
  const UIControl* hovered = nullptr;
  const UIControl* pressed = nullptr;
};

class UIElement : public Component {
 public:
  enum class PointerRole {
    None,     // the pointer passes through (text, decoration)
    Blocks,   // takes the pointer so nothing behind it gets it (an opaque panel)
    Control,  // takes the pointer and may act on it
  };

  // Where the last layout pass put it, in screen pixels, and the canvas scale (pixels per canvas unit).
  const Rect& screenRect() const { return rect_; }
  float canvasScale() const { return scale_; }

  virtual void Paint(UIDrawList& out, const UIPaintContext& context) = 0;
  virtual PointerRole pointerRole() const { return PointerRole::None; }

 private:
  friend class UITree;
  Rect rect_;
  float scale_ = 1;
};

// A control the pointer works: a button, a slider or a toggle.
class UIControl : public UIElement {
 public:
  bool interactable = true;

  PointerRole pointerRole() const override { return PointerRole::Control; }
  virtual void PointerDown(Vec2 /*pixels*/) {}
  virtual void PointerDrag(Vec2 /*pixels*/) {}
  // `inside`: released over this control.
  virtual void PointerUp(Vec2 /*pixels*/, bool /*inside*/) {}
  // Whether a scripted click can work it, and the click itself (a press and release in place).
  virtual bool TakesClicks() const { return false; }
  virtual void Click() {}

  // The first active Text on this object or below it; null when there is none.
  Text* caption() const;
};

}  // namespace ih
