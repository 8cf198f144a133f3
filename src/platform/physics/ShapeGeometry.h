// A collider's shape placed in the world (its object's placement and scale applied): bounds, nearest points
// and the matching Bullet shape.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

class btCollisionShape;

namespace ih {

class Transform;

struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 halfExtents{0};   // box
  float radius = 0;      // sphere, capsule, cylinder
  float halfHeight = 0;  // capsule: centre to cap end; cylinder: centre to face
  int axis = 1;
};

WorldShape PlaceShape(const ColliderShape& shape, const Transform& transform);
Bounds ShapeBounds(const WorldShape& shape);
Vec3 ClosestPointOn(const WorldShape& shape, Vec3 point);
// Distance from `point` to the shape; exactly 0 inside.
float DistanceTo(const WorldShape& shape, Vec3 point);
// The Bullet shape in the world shape's own frame (centre and rotation are the caller's to apply).
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& shape);

}  // namespace ih
