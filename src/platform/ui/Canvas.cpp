/*
 * Registers a canvas with the UI system while it is enabled, and works out how many pixels a
 * canvas unit takes.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/ui/UISystem.h"

namespace ih {

std::span<const EnumName> EnumNames(CanvasScaleMode) {
  static constexpr EnumName kNames[] = {{"Expand", 0}, {"MatchWidthOrHeight", 1}, {"ConstantPixelSize", 2}};
  return kNames;
}

float Canvas::ScaleFor(Vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Falling back to 1 keeps zero and negative sizes out of the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float byWidth = screen.x / referenceResolution.x;
  const float byHeight = screen.y / referenceResolution.y;
  if (scaleMode == CanvasScaleMode::Expand) return std::min(byWidth, byHeight);
  // Blending in log space keeps 2x wider and 2x taller symmetric.
  const float t = Clamp01(matchWidthOrHeight);
  // A 2560x720 screen on a 1280x720 reference has factors 2 and 1; with t = 0.5 this gives 2^0.5,
  // about 1.41, where a plain average would give 1.5.
  return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

void Canvas::OnEnable() {
  if (UISystem* ui = RT().Service<UISystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = RT().Service<UISystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Fields(FieldVisitor& v) {
  v("sortOrder", sortOrder);
  v("referenceResolution", referenceResolution);
  v("scaleMode", scaleMode);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("scaleFactor", scaleFactor);
  v("aboveOverlay", aboveOverlay);
}

}  // namespace ih
