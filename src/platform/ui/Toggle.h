// An on/off check box; its label is a Text below it in the hierarchy. A click flips it;
// onValueChanged fires once for each change.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIStyle.h"

namespace ih {

class Toggle : public UIControl {
 public:
  bool isOn = true;  // read freely; set through SetIsOn so listeners hear of it
  Event<bool> onValueChanged;
  Color boxColor = ui::kTrackColor;
  Color checkColor = ui::kAccentColor;

  static void Describe(TypeBuilder<Toggle>& t);
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn = on; }

  bool TakesClicks() const override { return true; }
  // Flips it when interactable.
  void Click() override;
  void PointerUp(Vec2 pixels, bool inside) override;
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace ih
