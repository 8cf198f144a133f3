// Follows a target's position smoothly, held a little above it (the mech rig's pivot).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class RerazuroFollowTargetPos : public ih::Component {
 public:
  ih::Ref<ih::GameObject> TargetObject;
  ih::Ref<ih::GameObject> myTransform;  // the follower; this object, taken before the first frame
  float LerpSpeed = 3;                  // per second
  float YOffset = 1.5f;                 // height above the target

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace game
