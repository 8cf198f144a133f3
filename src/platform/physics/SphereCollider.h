// A sphere collider of `radius` around `center` (object space); the largest axis of the object's scale
// scales the radius.
#pragma once

#include "platform/physics/Collider.h"

namespace ih {

class SphereCollider final : public Collider {
 public:
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(Vec3 center);
  void SetRadius(float radius);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace ih
