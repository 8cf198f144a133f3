/*
 * Flips a stored on/off state on clicks and paints it as a box with an optional check mark. A
 * pointer release inside leads to Click, which honours interactable, and then to SetIsOn, which
 * stores the state and notifies listeners; code calling SetIsOn directly skips the interactable
 * test.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace ih {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Op<&Toggle::SetIsOn>("SetIsOn");
}

void Toggle::SetIsOn(bool on) {
  // Setting the current state again fires no event.
  if (on == isOn) return;
  isOn = on;
  onValueChanged.Invoke(on);
}

void Toggle::Click() {
  if (interactable) SetIsOn(!isOn);
}

// A press released outside the control changes nothing.
void Toggle::PointerUp(Vec2, bool inside) {
  if (inside) Click();
}

void Toggle::Paint(UIDrawList& out, const UIPaintContext& context) {
  const Rect& r = screenRect();
  const float s = canvasScale();
  const float fade = interactable ? 1.0f : 0.5f;
  // The box is a square of the shorter side, at the left edge and vertically centred.
  const float side = std::min(r.width, r.height);
  const Rect box{r.x, r.center().y - side / 2, side, side};
  const bool hovered = interactable && context.hovered == this;

  BoxStyle well;
  well.fill = ui::Faded(ui::Darken(boxColor, 0.2f), fade);
  well.fillBottom = ui::Faded(boxColor, fade);
  well.radius = side * 0.22f;
  well.border = ui::Faded(hovered ? ui::kHandleColor : Color{1, 1, 1, 0.35f}, fade);
  well.borderWidth = 2 * s;
  out.AddBox(box, well);
  if (!isOn) return;

  BoxStyle check;
  check.fill = ui::Faded(ui::Lighten(checkColor, 0.2f), fade);
  check.fillBottom = ui::Faded(ui::Darken(checkColor, 0.1f), fade);
  check.radius = side * 0.16f;
  // A side of 40 leaves a margin of 5.6 around a filled square of 28.8.
  const Rect inner = box.Inset(side * 0.14f);
  out.AddBox(inner, check);
  TextStyle mark;
  mark.fontSize = side * 0.75f;
  mark.color = ui::Faded({0.08f, 0.09f, 0.12f, 1}, fade);
  mark.alignment = TextAlignment::MiddleCenter;
  mark.bold = true;
  out.AddText(inner, "\xE2\x9C\x93", mark);  // U+2713 check mark
}

void Toggle::Fields(FieldVisitor& v) {
  v("isOn", isOn);
  v("interactable", interactable);
  v("onValueChanged", onValueChanged);
  v("boxColor", boxColor);
  v("checkColor", checkColor);
}

}  // namespace ih
