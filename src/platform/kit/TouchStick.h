// A virtual joystick on a canvas: a ring with a knob the primary pointer drags. Its value is the knob's
// offset from the ring's centre as a share of the ring's radius (x right, y up, length up to 1, 0 inside
// the dead zone); it springs back to 0 when the pointer lets go.
#pragma once

#include "platform/ui/UIElement.h"
#include "platform/ui/UIStyle.h"

namespace ih {

class TouchStick final : public UIControl {
 public:
  float deadZone = 0.12f;   // share of the radius that reads as 0
  float knobShare = 0.42f;  // knob diameter as a share of the ring's
  Color ringColor{0.05f, 0.06f, 0.09f, 0.45f};
  Color ringBorderColor{1, 1, 1, 0.35f};
  Color knobColor = ui::kHandleColor;

  Vec2 value() const { return Held() ? value_ : Vec2(0); }
  // The pointer holds the knob now.
  bool Held() const;

  void PointerDown(Vec2 pixels) override;
  void PointerDrag(Vec2 pixels) override;
  void PointerUp(Vec2 pixels, bool inside) override;
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;

  void OnDisable() override;

 private:
  // The interface drops a press without a release when a control stops being interactable; the
  // pointer button is asked directly so a dropped press never leaves the stick pushed.
  void Follow(Vec2 pixels);
  void Release();

  Vec2 value_{0};
  Vec2 knob_{0};  // knob offset from the centre in pixels, within the ring
  bool dragging_ = false;
};

}  // namespace ih
