// The follow camera of the melee character: orbits a pivot above the target with the mouse (or the right
// stick), follows it smoothly, keeps within its pitch limits, moves over the shoulder while the character
// aims, and is kept out of walls by a sphere cast back from the pivot. Without a target it looks for the
// active object tagged "Player". With fitToTarget the state's lengths are for a character 2 high and
// scale with the target's capsule, so one camera suits every mech.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/CameraState.h"

namespace ih {

class CapsuleCollider;
class ThirdPersonController;

class ThirdPersonCamera final : public Component {
 public:
  // Height of the character the state's lengths are meant for.
  static constexpr float kReferenceHeight = 2;

  CameraState state;
  Ref<GameObject> target;
  bool fitToTarget = true;

  void Fields(FieldVisitor& v) override;

  // Follows `newTarget` from now on, placed behind it at once (null stops following).
  void SetTarget(GameObject* newTarget);
  // Orbit angles in degrees: yaw about world up (0 looks along +z), pitch down from level.
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void SetOrbit(float yawDegrees, float pitchDegrees);

  void Start() override;
  void LateUpdate() override;

 private:
  void ReadLook();
  float TargetScale() const;
  Vec3 PivotGoal(float scale) const;
  float ClearDistance(Vec3 from, Vec3 direction, float wanted) const;
  void Place(float dt, bool snap);

  Ref<ThirdPersonController> controller_;  // the target's, when it has one
  Ref<CapsuleCollider> targetCapsule_;     // its size fits the camera to the target
  float yaw_ = 0;
  float pitch_ = 15;
  Vec3 pivot_{0};
  Vec3 pivotVelocity_{0};
  float wanted_ = 0;  // distance asked for by the posture, eased
  float wantedVelocity_ = 0;
  float distance_ = 0;  // after walls
  float distanceVelocity_ = 0;
  float side_ = 0;
  float sideVelocity_ = 0;
  bool placed_ = false;
  bool dragFromInterface_ = false;  // the held pointer press began on the interface
  float lookupWait_ = 0;            // seconds until the next look for a target
};

}  // namespace ih
