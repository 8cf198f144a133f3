// Headings on the ground plane, shared by the kit's characters: a direction without its height, the yaw a
// direction points at (degrees; 0 is +z, 90 is +x) and the shortest turn between two yaws.
#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace ih {

inline Vec3 Flat(Vec3 v) {
  return {v.x, 0, v.z};
}

inline float YawOf(Vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// Signed shortest turn from `from` to `to`, degrees in (-180, 180].
inline float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace ih
