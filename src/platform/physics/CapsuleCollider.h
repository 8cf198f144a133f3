// A capsule collider: `height` from end to end (caps included) along `direction`, `radius` around it,
// centred on `center` in object space.
#pragma once

#include <span>

#include "platform/core/Fields.h"
#include "platform/physics/Collider.h"

namespace ih {

enum class CapsuleDirection { X, Y, Z };
std::span<const EnumName> EnumNames(CapsuleDirection);

class CapsuleCollider final : public Collider {
 public:
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  CapsuleDirection direction() const { return direction_; }
  void SetCenter(Vec3 center);
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(CapsuleDirection direction);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace ih
