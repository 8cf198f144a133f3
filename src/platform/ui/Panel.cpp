/*
 * Builds a panel from a drop shadow and then either a picture or a shaded surface, in that order
 * because later commands cover earlier ones. Sizes in canvas units are multiplied by the canvas
 * scale.
 */
#include "platform/ui/Panel.h"

namespace ih {

void Panel::Paint(UIDrawList& out, const UIPaintContext&) {
  if (!visible()) return;
  const Rect& r = screenRect();
  const float s = canvasScale();
  const float radius = cornerRadius * s;
  if (shadow) {
    BoxStyle drop;
    // Shadow opacity follows the panel's own alpha, so a faint panel casts a faint shadow.
    drop.fill = drop.fillBottom = {0, 0, 0, ui::kShadowAlpha * color.a};
    drop.radius = radius + 2 * s;
    out.AddBox(r.Offset({0, ui::kShadowOffset * s}), drop);
  }
  if (picture) {
    // A picture replaces the surface entirely, so it gets no gradient or border.
    out.AddImage(r, picture.asset, color, {}, radius);
    return;
  }
  BoxStyle surface;
  surface.fill = ui::Lighten(color, 0.07f);
  surface.fillBottom = ui::Darken(color, 0.08f);
  surface.radius = radius;
  surface.border = ui::Faded(ui::Lighten(color, 0.35f), 0.6f);
  surface.borderWidth = 1.5f * s;
  out.AddBox(r, surface);
}

void Panel::Fields(FieldVisitor& v) {
  v("color", color);
  v("picture", picture);
  v("cornerRadius", cornerRadius);
  v("shadow", shadow);
  v("blocksPointer", blocksPointer);
}

}  // namespace ih
