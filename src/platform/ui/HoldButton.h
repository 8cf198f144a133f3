// A button that acts while it is held, as a pedal does: held from the press on it until the pointer lets
// go (sliding off it keeps it held, as a thumb on a phone drifts), and shown pressed all that time. A
// press the interface drops (the button stops being interactable) is over for good. A release over it
// still clicks it, like any button.
#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace ih {

class HoldButton final : public Button {
 public:
  static void Describe(TypeBuilder<HoldButton>& t);

  // Pressed on this button, still interactable, and the pointer still down.
  bool Held() const;

  void PointerDown(Vec2 pixels) override;
  void PointerUp(Vec2 pixels, bool inside) override;
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Update() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace ih
