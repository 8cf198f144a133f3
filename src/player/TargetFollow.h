// Follows a target along the z axis only, in the physics step, smoothed by a critically damped spring.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class TargetFollow : public ih::Component {
 public:
  ih::Ref<ih::GameObject> targetToFollow;
  float dampTime = 0.15f;  // seconds
  ih::Vec3 velocity{0};    // state of the spring

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
