// The mech camera rig: follows a target, keeps its camera and spot light aimed at it and circles it by
// turning about its own vertical axis. Key 6 switches the circling on and off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class RerazuroCameraController : public ih::Component {
 public:
  ih::Ref<ih::GameObject> myTransform;  // the rig; this object, taken before the first frame
  ih::Ref<ih::GameObject> CameraTransform;
  bool FollowBehindTarget = false;
  ih::Ref<ih::GameObject> TargetObjectTransform;
  float LerpSpeed = 3;          // per second
  float RotationLerpSpeed = 2;  // per second
  bool RotateCamera = true;
  float RotationSpeed = 12;  // degrees per second
  ih::Ref<ih::GameObject> SpotLightTransform;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace game
