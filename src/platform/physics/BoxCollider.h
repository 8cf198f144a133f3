// A box collider: `size` along the object's axes around `center`, both in the object's local space.
#pragma once

#include "platform/physics/Collider.h"

namespace ih {

class BoxCollider final : public Collider {
 public:
  Vec3 center() const { return center_; }
  Vec3 size() const { return size_; }
  void SetCenter(Vec3 center);
  void SetSize(Vec3 size);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

}  // namespace ih
