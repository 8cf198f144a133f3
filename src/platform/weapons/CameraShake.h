// Shake and recoil kick for a camera: explosions add trauma that shakes it and dies away, shots kick it
// up (and a little aside) and it springs back. It works on top of whatever places the camera: a
// controller that sets the camera each frame (put this after it on the object, so its late hook runs
// later) or a camera nobody moves (the offset of the frame before is taken off first).
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace ih {

class CameraShake final : public Component {
 public:
  float maxAngle = 4;        // degrees of shake at full trauma
  float maxOffset = 0.15f;   // units of shake at full trauma
  float frequency = 16;      // of the shake, per second
  float traumaDecay = 1.6f;  // trauma lost per second
  float kickReturn = 9;  // how fast a kick springs back: the share left after t seconds is e^(-kickReturn t)

  // Adds shake: 0..1, where 1 is the most there is (it adds up to 1).
  void AddTrauma(float amount);
  // Turns the view up by `pitchDegrees` and aside by `yawDegrees` at once; it springs back.
  void Kick(float pitchDegrees, float yawDegrees);

  float trauma() const { return trauma_; }
  // The kick still applied, degrees (up, aside).
  Vec2 kick() const { return kick_; }

  void Fields(FieldVisitor& v) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void TakeOffOffset();

  float trauma_ = 0;
  Vec2 kick_{0};
  float clock_ = 0;
  // The camera's own local placement under the offset, and the transform's version once it was applied.
  Vec3 basePosition_{0};
  Quat baseRotation_{1, 0, 0, 0};
  uint32_t appliedVersion_ = 0;
  bool applied_ = false;
};

}  // namespace ih
