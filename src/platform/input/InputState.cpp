#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace ih {
namespace {

// Moves a smoothed axis toward its raw value; reversing direction snaps through zero at once.
float Approach(float current, float target, float step) {
  if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
  // min and max stop at the target: from 0.9 toward 1 with step 0.3 the result is 1.
  if (current < target) return std::min(current + step, target);
  return std::max(current - step, target);
}

}  // namespace

void InputState::BeginFrame() {
  pressed_.reset();
  released_.reset();
  pointerDelta_ = Vec2(0);
  capturedDelta_ = Vec2(0);
  wheel_ = 0;
}

void InputState::SetHeld(int key, InputSource source, bool held) {
  if (!Valid(key)) return;
  sources_[static_cast<int>(source)][key] = held;
  Apply(key);
}

void InputState::ReleaseAll(InputSource source) {
  Bits& bits = sources_[static_cast<int>(source)];
  for (int key = 0; key < kKeySlots; ++key) {
    if (!bits[key]) continue;
    bits[key] = false;
    Apply(key);
  }
}

// A key changes state only when the first source takes it or the last one lets go; a press and a
// release within one frame leave both edges set.
void InputState::Apply(int key) {
  bool now = false;
  for (const Bits& bits : sources_) now = now || bits[key];
  if (now == held_[key]) return;
  held_[key] = now;
  if (now)
    pressed_[key] = true;
  else
    released_[key] = true;
}

bool InputState::HeldBesides(int key, InputSource source) const {
  if (!Valid(key)) return false;
  for (int s = 0; s < static_cast<int>(InputSource::Count); ++s)
    if (s != static_cast<int>(source) && sources_[s][key]) return true;
  return false;
}

void InputState::MovePointer(Vec2 windowPixels) {
  pointerDelta_ += windowPixels - pointer_;
  pointer_ = windowPixels;
}

void InputState::UpdateAxes(float dt, Vec2 keys) {
  const Vec2 mouse = captured_ ? capturedDelta_ : pointerDelta_;
  const float up = invertLook_ ? 1.0f : -1.0f;
  mouseLook_ = Vec2(mouse.x, up * mouse.y) * kMouseAxisPerPixel;
  mouseX_ = mouseLook_.x + lookStick_.x * kLookStickPerSecond * dt;
  mouseY_ = mouseLook_.y + up * lookStick_.y * kLookStickPerSecond * dt;

  horizontalRaw_ = std::clamp(keys.x + moveStick_.x, -1.0f, 1.0f);
  verticalRaw_ = std::clamp(keys.y - moveStick_.y, -1.0f, 1.0f);
  horizontal_ = Approach(horizontal_, horizontalRaw_, kAxisSensitivity * dt);
  vertical_ = Approach(vertical_, verticalRaw_, kAxisSensitivity * dt);
}

}  // namespace ih
