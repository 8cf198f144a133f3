/*
 * Draws a push button and turns pointer releases into click events. PointerUp passes a release
 * inside the button to Click, which checks `interactable`, so clicks made from code obey the same
 * rule. Paint keeps no state: it derives the look afresh from the pointer context, then stacks
 * shadow, surface and rim from back to front.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"

namespace ih {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Op<&Button::Click>("Click");
  t.Op<&Button::SetInteractable>("SetInteractable");
}

void Button::Click() {
  if (interactable) onClick.Invoke();
}

void Button::PointerUp(Vec2, bool inside) {
  if (inside) Click();
}

void Button::Paint(UIDrawList& out, const UIPaintContext& context) {
  // Sliding off while pressed drops the pressed look. While another control is pressed, this one
  // does not highlight either.
  const bool pressed = interactable && context.pressed == this && context.hovered == this;
  const bool hovered = interactable && context.hovered == this && (!context.pressed || pressed);
  const Color color = !interactable ? disabledColor
                      : pressed     ? pressedColor
                      : hovered     ? highlightedColor
                                    : normalColor;
  const float s = canvasScale();
  const float sink = pressed ? 2 * s : 0;  // a pressed button sits lower, onto its shadow
  const Rect face = screenRect().Offset({0, sink});
  const float radius = cornerRadius * s;

  BoxStyle drop;
  drop.fill = drop.fillBottom = {0, 0, 0, ui::kShadowAlpha * color.a};
  drop.radius = radius;
  // The shadow uses the unshifted rectangle, so it stays put while the face sinks towards it.
  out.AddBox(screenRect().Offset({0, ui::kShadowOffset * s}), drop);
  if (picture) {
    out.AddImage(face, picture.asset, color, {}, radius);
    return;
  }
  BoxStyle surface;
  surface.fill = ui::Lighten(color, 0.2f);
  surface.fillBottom = ui::Darken(color, 0.12f);
  surface.radius = radius;
  surface.border = ui::Darken(color, 0.4f);
  surface.borderWidth = 1.5f * s;
  out.AddBox(face, surface);
  // A thin light rim along the top edge reads as a bevel.
  BoxStyle rim;
  rim.fill = rim.fillBottom = ui::WithAlpha({1, 1, 1, 1}, 0.18f * color.a);
  rim.radius = radius;
  // The rim starts half a radius in from each side to stay clear of the rounded corners: with
  // radius 14 it is inset by 7 and is 14 narrower than the face.
  out.AddBox({face.x + radius * 0.5f, face.y + 2 * s, face.width - radius, 2 * s}, rim);
}

void Button::Fields(FieldVisitor& v) {
  v("onClick", onClick);
  v("interactable", interactable);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("picture", picture);
  v("cornerRadius", cornerRadius);
}

}  // namespace ih
