/*
 * Forwards immediate-mode calls to a draw list that is reachable only while the shared static
 * target is set. Each drawing call fetches that target first and does nothing when it is null, so
 * calls add commands in the order they are made.
 */
#include "platform/ui/Overlay.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UIStyle.h"

namespace ih {

UIDrawList* Overlay::target_ = nullptr;
Vec2 Overlay::screen_{1280, 720};

UIDrawList* Overlay::Target() {
  // The runtime is used for logging only when one exists; without it the call is dropped silently.
  if (!target_ && Runtime::Exists())
    RT().LogOnce("overlay outside its pass",
                 "Overlay: drawing outside the overlay pass is ignored (draw from OnOverlay)");
  return target_;
}

void Overlay::DrawTexture(const Rect& pixels, const TextureRef& texture, Color tint) {
  if (UIDrawList* out = Target()) out->AddImage(pixels, texture.asset, tint);
}

void Overlay::Label(const Rect& pixels, std::string_view text, const TextStyle& style) {
  if (UIDrawList* out = Target()) out->AddText(pixels, text, style);
}

void Overlay::Box(const Rect& pixels, Color color, float cornerRadius) {
  UIDrawList* out = Target();
  if (!out) return;
  BoxStyle box;
  // Lighter top, darker bottom and a half-faded lighter border are all derived from the one colour
  // given.
  box.fill = ui::Lighten(color, 0.05f);
  box.fillBottom = ui::Darken(color, 0.08f);
  box.radius = cornerRadius;
  box.border = ui::Faded(ui::Lighten(color, 0.35f), 0.5f);
  box.borderWidth = 1;
  out->AddBox(pixels, box);
}

}  // namespace ih
