// A push button: a raised, rounded surface (or a picture) whose colour follows the pointer (normal,
// hover, pressed, disabled). Releasing the pointer over the button it was pressed on clicks it;
// a button that is not interactable shows the disabled colour and ignores clicks. Its caption is the
// first Text on it or below it.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIStyle.h"

namespace ih {

class Button : public UIControl {
 public:
  Event<> onClick;
  Color normalColor = ui::kButtonColor;
  Color highlightedColor = ui::kButtonHover;
  Color pressedColor = ui::kButtonPressed;
  Color disabledColor = ui::kButtonDisabled;
  TextureRef picture;  // tinted by the state colour instead of the plain surface
  float cornerRadius = 14;

  static void Describe(TypeBuilder<Button>& t);
  void SetInteractable(bool on) { interactable = on; }

  bool TakesClicks() const override { return true; }
  // Calls the click listeners when the button is interactable.
  void Click() override;
  void PointerUp(Vec2 pixels, bool inside) override;
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace ih
