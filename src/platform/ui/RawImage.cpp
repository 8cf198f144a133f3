/*
 * Emits the chosen part of a texture without fill or rounding; unlike Image, it draws nothing when
 * no texture is set.
 */
#include "platform/ui/RawImage.h"

namespace ih {

void RawImage::Paint(UIDrawList& out, const UIPaintContext&) {
  if (!texture || color.a <= 0) return;
  out.AddImage(screenRect(), texture.asset, color, {}, 0, uvRect);
}

void RawImage::Fields(FieldVisitor& v) {
  v("texture", texture);
  v("color", color);
  v("uvRect", uvRect);
  v("raycastTarget", raycastTarget);
}

}  // namespace ih
