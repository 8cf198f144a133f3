/*
 * Layers a temporary offset of noise and recoil over the camera's local placement. AddTrauma and
 * Kick just store amounts; LateUpdate takes off its last offset, records the base, fades both
 * amounts and writes a new offset. The transform's version tells TakeOffOffset whether that offset
 * is still in place.
 */
#include "platform/weapons/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace ih {

namespace {

// Smooth noise in -1..1 from a few sines of unrelated frequencies: no state, no allocation.
float Wobble(float t, float seed) {
  // The weights 0.55, 0.3 and 0.15 sum to 1, which keeps the result within -1..1.
  return 0.55f * std::sin(t * 1.00f + seed) + 0.3f * std::sin(t * 2.37f + seed * 1.7f) +
         0.15f * std::sin(t * 4.11f + seed * 2.9f);
}

}  // namespace

void CameraShake::Fields(FieldVisitor& v) {
  v("maxAngle", maxAngle);
  v("maxOffset", maxOffset);
  v("frequency", frequency);
  v("traumaDecay", traumaDecay);
  v("kickReturn", kickReturn);
}

void CameraShake::AddTrauma(float amount) {
  if (amount > 0 && std::isfinite(amount)) trauma_ = std::min(1.0f, trauma_ + amount);
}

void CameraShake::Kick(float pitchDegrees, float yawDegrees) {
  if (std::isfinite(pitchDegrees) && std::isfinite(yawDegrees)) kick_ += Vec2(pitchDegrees, yawDegrees);
}

void CameraShake::TakeOffOffset() {
  // Whoever moved the camera since placed it afresh: that placement is the base now.
  if (applied_ && transform().version() == appliedVersion_) {
    transform().SetLocalRotation(baseRotation_);
    transform().SetLocalPosition(basePosition_);
  }
  applied_ = false;
}

void CameraShake::LateUpdate() {
  const float dt = Time().deltaTime;
  // Must come before the base is read, or the old offset would become part of it and build up
  // frame by frame.
  TakeOffOffset();
  basePosition_ = transform().localPosition();
  baseRotation_ = transform().localRotation();
  if (dt > 0) {
    clock_ += dt;
    trauma_ = std::max(0.0f, trauma_ - traumaDecay * dt);
    kick_ *= std::exp(-kickReturn * dt);
    if (glm::length(kick_) < 1e-3f) kick_ = Vec2(0);
  }
  if (trauma_ <= 0 && kick_ == Vec2(0)) return;

  // Squaring softens small shakes: trauma 0.5 gives 0.25, so a maxAngle of 4 shakes the pitch by
  // at most 1 degree.
  const float shake = trauma_ * trauma_;
  const float t = clock_ * frequency;
  const Vec3 turn(-kick_.x + maxAngle * shake * Wobble(t, 1.3f), kick_.y + maxAngle * shake * Wobble(t, 4.1f),
                  maxAngle * 0.5f * shake * Wobble(t, 7.7f));
  const Vec3 shift = maxOffset * shake * Vec3(Wobble(t, 2.2f), Wobble(t, 5.9f), 0);
  transform().SetLocalRotation(baseRotation_ * EulerDegrees(turn));
  transform().SetLocalPosition(basePosition_ + baseRotation_ * shift);
  // Read after both writes, so a later mismatch means something else has moved the camera.
  appliedVersion_ = transform().version();
  applied_ = true;
}

void CameraShake::OnDisable() {
  TakeOffOffset();
  trauma_ = 0;
  kick_ = Vec2(0);
}

}  // namespace ih
