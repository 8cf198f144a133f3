// The root of a piece of interface: its children are laid out in canvas units on a reference resolution
// (1280x720 by default) that is scaled to the screen. Canvases draw by sort order (higher on top; equal
// orders keep the order they were enabled in), before the scene's overlay (a mini-map, a crosshair)
// unless they are marked to draw above it, as a full-screen ad is: nothing of the scene covers those.
#pragma once

#include "platform/core/Component.h"

namespace ih {

enum class CanvasScaleMode {
  Expand,              // scale by the smaller of the two screen/reference factors: the reference always fits
  MatchWidthOrHeight,  // blend the width and height factors by `matchWidthOrHeight` (0 width, 1 height)
  ConstantPixelSize,   // `scaleFactor` pixels per canvas unit
};
std::span<const EnumName> EnumNames(CanvasScaleMode);

class Canvas : public Component {
 public:
  int sortOrder = 0;
  Vec2 referenceResolution{1280, 720};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;
  bool aboveOverlay = false;

  // Pixels per canvas unit on a screen of that size.
  float ScaleFor(Vec2 screenPixels) const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace ih
