// Base of the collision shapes. A collider on an object with a rigid body, or below one in the hierarchy, is
// part of that body; without one it is a fixed shape that follows its transform when code moves it. A
// disabled collider takes no part in physics: no contacts, no casts.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ih {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Cylinder };

// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0};
  Vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;     // sphere, capsule, cylinder
  float height = 2;        // capsule (end to end) and cylinder
  int axis = 1;            // capsule and cylinder: 0 x, 1 y, 2 z
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The rigid body this collider is part of; null for a fixed collider or one not in physics.
  Rigidbody* attachedRigidbody() const;

  // World-space box around the shape, with the object's placement and scale.
  Bounds bounds() const;
  // The point of the shape nearest to `position`; `position` itself when it lies inside.
  Vec3 ClosestPoint(Vec3 position) const;
  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Fields(FieldVisitor& v) override { v("isTrigger", isTrigger_); }
  // Tells the physics world that the shape changed, so the body is built again.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  void Leave();

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
  uint32_t id_ = 0;  // the world's number for this collider while it takes part; 0 when out
  bool isTrigger_ = false;
};

}  // namespace ih
