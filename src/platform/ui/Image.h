// A picture or a plain colour filling the object's rectangle, of which a part may be shown: the fill
// amount (0..1) cuts it horizontally, vertically or as a radial sweep (health bars, cool-down clocks).
#pragma once

#include "platform/render/Material.h"
#include "platform/ui/UIElement.h"

namespace ih {

class Image : public UIElement {
 public:
  Color color{1, 1, 1, 1};
  TextureRef texture;  // empty: the colour alone
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;
  bool raycastTarget = false;  // whether it takes the pointer like a panel

  // Always within 0..1 (a value outside is clamped; not-a-number reads as 0).
  float fillAmount() const;
  void SetFillAmount(float amount);

  PointerRole pointerRole() const override { return raycastTarget ? PointerRole::Blocks : PointerRole::None; }
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace ih
