// The immediate-mode overlay: components draw into it from their OnOverlay hook, every frame, after the
// canvases. Rectangles are screen pixels (x, y from the top-left corner, width, height); things are
// drawn in call order, later over earlier. Calls outside the overlay pass are ignored.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextStyle.h"
#include "platform/ui/UIDrawList.h"

namespace ih {

class Overlay {
 public:
  static constexpr Color kBoxColor{0.08f, 0.09f, 0.13f, 0.85f};

  // The texture stretched over the rectangle, tinted.
  static void DrawTexture(const Rect& pixels, const TextureRef& texture, Color tint = {1, 1, 1, 1});
  static void Label(const Rect& pixels, std::string_view text, const TextStyle& style = {});
  // A rounded backing box.
  static void Box(const Rect& pixels, Color color = kBoxColor, float cornerRadius = 8);
  // Screen size in pixels (the rectangles' space).
  static Vec2 screenSize() { return screen_; }

 private:
  friend class UISystem;
  static UIDrawList* Target();
  static UIDrawList* target_;
  static Vec2 screen_;
};

}  // namespace ih
