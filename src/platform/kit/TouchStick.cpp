/*
 * Turns pointer positions into a stick value and draws the ring, dead zone and knob. A press or
 * drag goes through Follow, which stores the knob offset in pixels and the value separately;
 * release and disabling clear both. value() and Paint ask Held first, so the stored offsets count
 * only while the press is still live.
 */
#include "platform/kit/TouchStick.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace ih {

void TouchStick::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("deadZone", deadZone);
  v("knobShare", knobShare);
  v("ringColor", ringColor);
  v("ringBorderColor", ringBorderColor);
  v("knobColor", knobColor);
}

bool TouchStick::Held() const {
  return dragging_ && interactable && Input::GetMouseButton(0);
}

void TouchStick::PointerDown(Vec2 pixels) {
  dragging_ = true;
  Follow(pixels);
}

void TouchStick::PointerDrag(Vec2 pixels) {
  if (dragging_) Follow(pixels);
}

void TouchStick::PointerUp(Vec2, bool) {
  Release();
}

void TouchStick::OnDisable() {
  Release();
}

void TouchStick::Release() {
  dragging_ = false;
  value_ = knob_ = Vec2(0);
}

void TouchStick::Follow(Vec2 pixels) {
  const Rect& r = screenRect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  if (radius <= 0) return;
  const Vec2 offset = pixels - r.center();
  const float length = glm::length(offset);
  const float share = std::min(length / radius, 1.0f);
  // Beyond the ring the knob stops at its edge: with radius 100, an offset of (300, 0) becomes
  // (100, 0), while share is capped at 1.
  knob_ = length > radius ? offset * (radius / length) : offset;
  // The 0.95 cap keeps the divisor 1 - zone at about 0.05 or more.
  const float zone = std::clamp(deadZone, 0.0f, 0.95f);
  // A zero offset ends here, since zone is at least 0, so the division by length below never meets
  // a zero.
  if (share <= zone) {
    value_ = Vec2(0);
    return;
  }
  // Past the dead zone the value grows from 0 again, so small pushes still give slow steps.
  const Vec2 direction = offset / length;
  // With radius 100 and a zone of 0.12, a push of 56 pixels gives 0.44 / 0.88 = 0.5. The y sign
  // flips because pixels grow downward.
  value_ = Vec2(direction.x, -direction.y) * ((share - zone) / (1 - zone));
}

void TouchStick::Paint(UIDrawList& out, const UIPaintContext& context) {
  const Rect& r = screenRect();
  const float size = std::min(r.width, r.height);
  if (size <= 0) return;
  const float s = canvasScale();
  const Vec2 c = r.center();
  const bool held = Held();
  const float fade = interactable ? 1.0f : 0.5f;

  BoxStyle ring;
  ring.fill = ui::Faded(ui::Lighten(ringColor, 0.08f), fade);
  ring.fillBottom = ui::Faded(ringColor, fade);
  ring.radius = size * 0.5f;
  ring.border = ui::Faded(held ? ui::kAccentColor : ringBorderColor, fade);
  ring.borderWidth = 3 * s;
  out.AddBox({c.x - size / 2, c.y - size / 2, size, size}, ring);

  // A faint inner circle marks the dead zone's edge, so the player sees where movement starts.
  const float inner = size * std::clamp(deadZone, 0.05f, 0.95f);
  BoxStyle zone;
  zone.fill = zone.fillBottom = ui::Faded({1, 1, 1, 0.06f}, fade);
  zone.radius = inner * 0.5f;
  out.AddBox({c.x - inner / 2, c.y - inner / 2, inner, inner}, zone);

  const float knob = size * std::clamp(knobShare, 0.1f, 0.9f);
  // knob_ may keep its offset after a dropped press, so the knob is drawn centred unless Held
  // agrees.
  const Vec2 k = c + (held ? knob_ : Vec2(0));
  const bool active = held || context.hovered == this;
  const Color face = ui::Faded(active ? ui::Lighten(knobColor, 0.1f) : knobColor, fade);
  BoxStyle drop;
  drop.fill = drop.fillBottom = {0, 0, 0, ui::kShadowAlpha * fade};
  drop.radius = knob * 0.5f;
  out.AddBox({k.x - knob / 2, k.y - knob / 2 + 3 * s, knob, knob}, drop);
  BoxStyle top;
  top.fill = face;
  top.fillBottom = ui::Darken(face, 0.18f);
  top.radius = knob * 0.5f;
  top.border = ui::Darken(face, 0.45f);
  top.borderWidth = 1.5f * s;
  out.AddBox({k.x - knob / 2, k.y - knob / 2, knob, knob}, top);
}

}  // namespace ih
