/*
 * Turns walkable and obstacle components into input for the mesh bake: each adds its shape under
 * the object's local-to-world matrix, and the last argument is true for walkable ground, false for
 * obstacles.
 */
#include "platform/core/GameObject.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavWalkable.h"

namespace ih {

std::span<const EnumName> EnumNames(NavShape) {
  static constexpr EnumName kNames[] = {{"Box", static_cast<int>(NavShape::Box)},
                                        {"Plane", static_cast<int>(NavShape::Plane)}};
  // The table is static, so the returned span stays valid after the call.
  return kNames;
}

void NavWalkable::AddTo(NavGeometry& geometry) const {
  const Mat4& toWorld = transform().localToWorld();
  if (shape == NavShape::Plane)
    geometry.AddPlane(toWorld, Vec2(size.x, size.z), true);
  else
    geometry.AddBox(toWorld, size, true);
}

void NavObstacle::AddTo(NavGeometry& geometry) const {
  geometry.AddBox(transform().localToWorld(), size, false);
}

}  // namespace ih
