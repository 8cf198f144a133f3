// Turns an object away from its rest pose with the mouse, within a range about the horizontal and the
// vertical axis, smoothed by a critically damped spring. Relative mode adds the mouse movement; absolute
// mode maps the pointer's place on the screen onto the range.
#pragma once

#include "platform/core/Component.h"

namespace game {

class MouseRotator : public ih::Component {
 public:
  ih::Vec2 rotationRange{70, 70};  // full range in degrees about x and about y
  float rotationSpeed = 10;        // degrees per unit of mouse movement (relative mode)
  float dampingTime = 0.2f;        // seconds
  bool autoZeroVerticalOnMobile = true;
  bool autoZeroHorizontalOnMobile = false;
  bool relative = true;
  ih::Vec3 targetAngles{0};               // goal, degrees
  ih::Vec3 followAngles{0};               // smoothed, degrees
  ih::Vec3 followVelocity{0};             // state of the spring
  ih::Quat originalRotation{1, 0, 0, 0};  // local rotation before the first frame

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void FollowMouseMovement();
  void FollowMousePosition();
};

}  // namespace game
