/*
 * Turns the component into at most one image command; the cut described by the fill settings is
 * passed along, not worked out here. Both the setter and the getter clamp the fill amount, because
 * Fields hands the raw member to the visitor, which may leave any number in it.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace ih {
namespace {

// Not-a-number is caught first, since a clamp made of comparisons could let it through.
float ClampFill(float amount) {
  return std::isnan(amount) ? 0.0f : Clamp01(amount);
}

}  // namespace

float Image::fillAmount() const {
  return ClampFill(fillAmount_);
}
void Image::SetFillAmount(float amount) {
  fillAmount_ = ClampFill(amount);
}

void Image::Paint(UIDrawList& out, const UIPaintContext&) {
  const float amount = fillAmount();
  if (amount <= 0 || color.a <= 0) return;
  ImageFill fill;
  fill.method = fillMethod;
  fill.origin = fillOrigin;
  fill.clockwise = fillClockwise;
  fill.amount = amount;
  out.AddImage(screenRect(), texture.asset, color, fill, cornerRadius * canvasScale());
}

void Image::Fields(FieldVisitor& v) {
  v("color", color);
  v("texture", texture);
  v("fillAmount", fillAmount_);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v("cornerRadius", cornerRadius);
  v("raycastTarget", raycastTarget);
}

}  // namespace ih
