// Chase camera: keeps a place behind (or in front of) a target and above it, in the target's axes, and
// turns to look at it, either blended or at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class SmoothLookAt : public ih::Component {
 public:
  ih::Ref<ih::GameObject> target;
  float distance = 3;  // behind or in front of the target
  float height = 3;    // above the target, along its up axis
  float damping = 5;   // position follow rate, per second
  bool smoothRotation = true;
  bool followBehind = true;
  float rotationDamping = 10;  // per second

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace game
