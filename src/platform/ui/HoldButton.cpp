#include "platform/ui/HoldButton.h"

#include "platform/input/Input.h"

namespace ih {

void HoldButton::Describe(TypeBuilder<HoldButton>& t) {
  t.Op<&Button::Click>("Click");
  t.Op<&Button::SetInteractable>("SetInteractable");
}

bool HoldButton::Held() const {
  return pressed_ && interactable && isActiveAndEnabled() && Input::GetMouseButton(0);
}

void HoldButton::Update() {
  // The interface drops a press without a release when a control stops being interactable: such a press
  // ends here, so the button is not held again when it comes back with the pointer still down.
  if (pressed_ && (!interactable || !Input::GetMouseButton(0))) pressed_ = false;
}

void HoldButton::PointerDown(Vec2) {
  pressed_ = true;
}

void HoldButton::PointerUp(Vec2 pixels, bool inside) {
  pressed_ = false;
  Button::PointerUp(pixels, inside);
}

void HoldButton::OnDisable() {
  pressed_ = false;
}

void HoldButton::Paint(UIDrawList& out, const UIPaintContext& context) {
  if (!Held()) {
    Button::Paint(out, context);
    return;
  }
  const UIPaintContext held{this, this};
  Button::Paint(out, held);
}

}  // namespace ih
