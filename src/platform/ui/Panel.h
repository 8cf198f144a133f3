// A background surface: a colour (with a soft bevel, border and shadow) or a picture, optionally with
// rounded corners. A visible panel takes the pointer, so controls behind an open panel get no clicks.
#pragma once

#include "platform/render/Material.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIStyle.h"

namespace ih {

class Panel : public UIElement {
 public:
  Color color = ui::kPanelColor;
  TextureRef picture;       // drawn tinted by `color` instead of the plain surface
  float cornerRadius = 16;  // canvas units
  bool shadow = true;
  bool blocksPointer = true;

  bool visible() const { return color.a > 0.004f; }
  PointerRole pointerRole() const override {
    return blocksPointer && visible() ? PointerRole::Blocks : PointerRole::None;
  }
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace ih
