// A texture shown as it is, optionally a part of it (`uvRect`: u, v, width, height in texture space).
#pragma once

#include "platform/render/Material.h"
#include "platform/ui/UIElement.h"

namespace ih {

class RawImage : public UIElement {
 public:
  TextureRef texture;
  Color color{1, 1, 1, 1};
  Vec4 uvRect{0, 0, 1, 1};
  bool raycastTarget = false;

  PointerRole pointerRole() const override { return raycastTarget ? PointerRole::Blocks : PointerRole::None; }
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace ih
