// Conversions between the runtime's math types and Bullet's.
#pragma once

#include <LinearMath/btTransform.h>

#include <cmath>

#include "platform/core/Math.h"

namespace ih {

inline btVector3 ToBullet(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(Vec3 position, Quat rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// Quat lists w first, while Bullet's constructor takes it last. Both orders compile, so a mix-up
// would show only as wrong rotations.
inline Quat FromBullet(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// One NaN or infinite component is enough to make the whole value fail.
inline bool IsFinite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace ih
