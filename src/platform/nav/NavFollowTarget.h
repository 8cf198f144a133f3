// Keeps the NavMeshAgent on its object heading for a target object, finding a new path whenever the
// target has moved more than repathDistance.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ih {

class NavMeshAgent;

class NavFollowTarget : public Component {
 public:
  Ref<GameObject> target;
  float repathDistance = 0.5f;

  void Fields(FieldVisitor& v) override {
    v("target", target);
    v("repathDistance", repathDistance);
  }
  void Start() override;
  void Update() override;

 private:
  Ref<NavMeshAgent> agent_;
  bool sent_ = false;
  Vec3 sentTo_{0};
};

}  // namespace ih
